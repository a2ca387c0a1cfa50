/*
 * Inserts, deletes and merges cells of the active sheet and makes the references in formulas
 * follow. Each edit first asks for the memory that the whole step may take, then moves the cells,
 * and last describes the move to AdjustReferencesForMove as a source, a shift and the cells lost.
 * A paste has moved its cells beforehand, so only its references are left to do. The handlers for
 * inserting and deleting take their block from the selection, so a script has to select it before
 * the call.
 */
#include "engine/edit/structure.h"

#include "engine/edit/primitives.h"
#include "engine/function_table.h"
#include "engine/value_stack.h"
#include "model/recalc_list.h"
#include "model/workbook.h"

namespace qalt {
namespace {

Axis PopAxis(ValueStack& stack) { return stack.PopLogical() ? Axis::Columns : Axis::Rows; }

void EditOpInsertCells(ValueStack& stack) {
  InsertCells(ActiveSheet().selection.range, PopAxis(stack));
}

void EditOpDeleteCells(ValueStack& stack) {
  DeleteCells(ActiveSheet().selection.range, PopAxis(stack));
}

void EditOpMoveReferences(ValueStack& stack) {
  // The source lies on top, so a script pushes the destination first. It is popped in a statement
  // of its own because C++ does not fix the order in which arguments are evaluated.
  const ReferenceArea source = stack.PopReference();
  AdjustReferencesForPaste(stack.PopReference(), source);
}

// Other cells now stand where a block was cut, and their references must not follow it.
void ForgetCut() { CurrentWorkbook().last_copy_was_cut = false; }

// Half a move would leave formulas reading the wrong cells, so the memory for all of it is asked
// for first. This is a generous guess.
bool HasMemoryToMove(int new_columns) {
  constexpr size_t kPerFormula = 256;  // For a record and a piece of the undo script.
  constexpr size_t kPerRow = 128;
  size_t bytes = kRowCount * kPerRow;
  for (const FormulaCell* formula = CurrentRecalcList().First(); formula; formula = formula->next) {
    bytes += kPerFormula + CodePool().Data(formula->code).size();
  }
  for (const auto& row : ActiveSheet().rows) {
    // A row that outgrows its capacity is counted with all its cells, not just the new ones: 10
    // cells with room for 12 count as 13 when 3 columns are added.
    const int count = row && new_columns > 0 ? row->cells.size() + new_columns : 0;
    if (row && count > row->cells.capacity()) bytes += count * sizeof(Cell);
  }
  return HasMemoryFor(bytes);
}

}  // namespace

void InsertCells(const CellRange& block, Axis axis) {
  const int count = block.Count(axis);
  // The last `count` lines fall off the end of the sheet. With 255 as the last line and 3 lines
  // inserted, lines up to 252 shift by 3, and references to 253 through 255 are lost.
  const int last_kept = LastLine(axis) - count;
  if (!HasMemoryToMove(axis == Axis::Columns ? count : 0)) return;
  // When the sheet refuses, the references and the state of the cut stay as they were.
  if (!ActiveSheet().InsertLines(block, axis)) return;
  ForgetCut();
  AdjustReferencesForMove({.source = CellRange::WholeLines(axis, block.First(axis), last_kept),
                           .shift = CellPosition::On(axis, count, 0),
                           .lost = CellRange::WholeLines(axis, last_kept + 1, LastLine(axis))});
}

void DeleteCells(const CellRange& block, Axis axis) {
  const int last = block.Last(axis);
  if (!HasMemoryToMove(0)) return;
  ForgetCut();
  ActiveSheet().DeleteLines(block, axis);
  AdjustReferencesForMove({.source = CellRange::WholeLines(axis, last + 1, LastLine(axis)),
                           .shift = CellPosition::On(axis, -block.Count(axis), 0),
                           .lost = CellRange::WholeLines(axis, block.First(axis), last)});
}

void AdjustReferencesForPaste(const ReferenceArea& destination, const ReferenceArea& source) {
  if (destination.first_sheet != source.first_sheet || !HasMemoryToMove(0)) return;
  const CellPosition shift{destination.range.first_row - source.range.first_row,
                           destination.range.first_column - source.range.first_column};
  // What the pasted block covers is lost to the formulas that read it before.
  AdjustReferencesForMove({.source = source.range,
                           .shift = shift,
                           .lost = source.range.Shifted(shift.row, shift.column),
                           .already_moved = true});
}

void MergeArea(const CellRange& area) {
  if (!HasMemoryToMove(0)) return;
  const std::optional<CellPosition> moved_from = ActiveSheet().MergeArea(area);
  if (!moved_from) return;
  // A value that comes from C4 to a merged area starting at B2 has a shift of -2 rows and -1
  // column.
  AdjustReferencesForMove(
      {.source = CellRange::Of(*moved_from),
       .shift = {area.first_row - moved_from->row, area.first_column - moved_from->column},
       .lost = CellRange::Of(area.first()),
       .lost_to_moved_only = true,
       .already_moved = true,
       .areas_follow = false});
}

void InstallStructurePrimitives() {
  constexpr HandlerRow kRows[] = {
      {Primitive::InsertCells, EditOpInsertCells},
      {Primitive::DeleteCells, EditOpDeleteCells},
      {Primitive::MoveReferences, EditOpMoveReferences},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
