// Every change of the selection that the view makes.
#include <algorithm>

#include "app/application.h"

namespace qalt {
namespace {

// A kind is a set of bits, and it includes a part only if it has all bits of that part.
bool Includes(SelectionKind kind, SelectionKind part) {
  return (static_cast<int>(kind) & static_cast<int>(part)) == static_cast<int>(part);
}

bool TakesWhole(SelectionKind kind, Axis axis) {
  return Includes(kind, axis == Axis::Rows ? SelectionKind::Rows : SelectionKind::Columns);
}

CellPosition ClampToSheet(CellPosition at) {
  return {std::clamp(at.row, 0, kLastRow), std::clamp(at.column, 0, kLastColumn)};
}

}  // namespace

Selection& Application::CurrentSelection() {
  // While pointing, moves change a selection of their own and leave the sheet's untouched.
  return pointing_ ? pointing_->selection : ActiveSheet().selection;
}

void Application::SelectRange(const CellRange& range) {
  // This sets the corner that stays fixed; the second move below extends from it to the last cell.
  MoveActiveCell(range.first(), SelectionKind::Cell);
  // Whole lines are selected as such, or the view would scroll to their far end.
  SelectionKind kind = SelectionKind::Extend;
  if (range.IsWholeRows()) kind = SelectionKind::ExtendRows;
  if (range.IsWholeColumns()) kind = SelectionKind::ExtendColumns;
  // The later test wins, so a range that is the whole sheet overrides the rows or columns chosen
  // above.
  if (range.SpansWholeSheet()) kind = SelectionKind::ExtendSheet;
  if (range.IsMultiCell()) MoveActiveCell(range.last(), kind);
}

void Application::MoveActiveCell(CellPosition to, SelectionKind kind, Margin margin) {
  for (const Axis axis : kBothAxes) {
    const AxisView& view = ActiveSheet().view[axis];
    // Lines before the first frozen one cannot be shown, so the target is held back from them.
    if (view.frozen) to[axis] = std::max(to[axis], view.first_frozen);
  }
  SelectByKind(to, kind, margin);
}

void Application::SelectByKind(CellPosition target, SelectionKind kind, Margin margin) {
  target = ClampToSheet(target);
  CellPosition& active = CurrentSelection().active_cell;
  const bool moves_active_cell =
      !Includes(kind, SelectionKind::Extend) || Includes(kind, SelectionKind::Sheet);
  if (moves_active_cell) active = target;

  // The copy is taken before the loop changes the active cell. For Rows at row 4, fixed becomes
  // column 0 and target the last column, while the active cell goes to the leftmost scrolling
  // column.
  CellPosition fixed = active;
  for (const Axis axis : kBothAxes) {
    if (!TakesWhole(kind, axis)) continue;
    const Axis along = Across(axis);
    fixed[along] = 0;
    target[along] = LastLine(along);
    if (moves_active_cell) active[along] = ClampToSheet(TopLeftCell())[along];
  }
  SetSelection(fixed, target, kind, margin);
}

void Application::SetSelection(CellPosition fixed, CellPosition moving, SelectionKind kind,
                               Margin margin) {
  Selection& selection = CurrentSelection();
  selection.SetFromCorners(fixed, moving);
  CellPosition shown = moving;
  for (const Axis axis : kBothAxes) {
    // For whole lines the moving corner lies at the far end of the sheet, so the active cell's
    // coordinate is scrolled to instead.
    if (TakesWhole(kind, axis)) shown[Across(axis)] = selection.active_cell[Across(axis)];
  }
  selection.SetRangeKeepingAnchor(ActiveSheet().merged_areas.GrowToCover(selection.range));

  // The selection is repainted before the scroll. The other way round, ScrollPixels would shift a
  // picture that still shows the old marks.
  InvalidateView(Repaint::Selection);
  ScrollCellIntoView(shown, margin);
}

}  // namespace qalt
