/*
 * Turns changes to outline levels and hidden lines into a pair of scripts, one to redo and one to
 * undo, and pushes them to the history as one step. Each function here reads the active sheet's
 * present state, lets an OutlineStep collect the differences, and calls Push last. Push moves the
 * scripts away, so a step object serves once.
 */
#include "commands/outline/outline_steps.h"

#include "commands/edit/steps.h"
#include "commands/outline/auto_outline.h"
#include "engine/edit/script_pieces.h"
#include "model/workbook.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// Indexed by axis, so the code below handles rows and columns alike. The row primitive has to come
// first.
constexpr PerAxis<Primitive> kSetLevel{Primitive::SetRowOutlineLevel,
                                       Primitive::SetColumnOutlineLevel};
constexpr PerAxis<Primitive> kSetHidden{Primitive::SetRowHidden, Primitive::SetOutlineColumnHidden};

// Collects the two scripts of a step, which leaves the selection alone.
class OutlineStep {
 public:
  // Gives each line of the range the level that `new_level` returns for it.
  template <typename NewLevel>
  void SetLevels(const CellRange& range, Axis axis, NewLevel new_level) {
    for (int line = range.First(axis); line <= range.Last(axis); ++line) {
      // Levels outside the range are pulled to its ends. Ungrouping a line at level 0 asks for -1,
      // gets 0, and so changes nothing.
      Change(kSetLevel[axis], line, sheet_.OutlineLevel(axis, line),
             std::clamp<int>(new_level(line), 0, kMaxOutlineLevel));
    }
  }

  void SetHidden(Axis axis, int line, bool hidden) {
    const bool before = sheet_.IsLineHidden(axis, line);
    // Once set, the flag stays set for the whole step. Columns, and rows that already are in the
    // wanted state, don't set it.
    shows_or_hides_rows_ = shows_or_hides_rows_ || (axis == Axis::Rows && before != hidden);
    Change(kSetHidden[axis], line, before, hidden);
  }

  void Push(UndoHistory& history, StringId label) {
    // Both scripts get the same ending, after all their edits, so that the depths are worked out
    // from the new levels when redoing and from the old ones when undoing.
    for (CodeBuffer* script : {&redo_, &undo_}) {
      script->EmitCall(Primitive::UpdateRowOutlineDepth);
      script->EmitCall(Primitive::UpdateColumnOutlineDepth);
      // Subtotals pass over the rows that a filter hides.
      if (shows_or_hides_rows_) script->EmitCall(Primitive::Recalculate);
    }
    history.Push(std::move(redo_), std::move(undo_), LoadString(label));
  }

 private:
  void Change(Primitive primitive, int line, int before, int after) {
    // Lines that keep their value stay out of both scripts, so undo writes back only what the step
    // altered.
    if (before == after) return;
    EmitEdit(undo_, primitive, {line, before});
    EmitEdit(redo_, primitive, {line, after});
  }

  const Sheet& sheet_ = ActiveSheet();
  bool shows_or_hides_rows_ = false;
  CodeBuffer redo_ = SheetScript();
  CodeBuffer undo_ = SheetScript();
};

}  // namespace

void GroupWithUndo(UndoHistory& history, Grouping grouping, std::span<const Axis> axes) {
  const Sheet& sheet = ActiveSheet();
  const bool deeper = grouping == Grouping::Group;
  OutlineStep step;
  for (const Axis axis : axes) {
    step.SetLevels(sheet.selection.range, axis,
                   [&](int line) { return sheet.OutlineLevel(axis, line) + (deeper ? 1 : -1); });
  }
  step.Push(history, deeper ? StringId::UndoGroup : StringId::UndoUngroup);
}

void ShowDetailWithUndo(UndoHistory& history, bool show) {
  const Sheet& sheet = ActiveSheet();
  // Without any outline there is no detail to fold, and no step is pushed.
  if (sheet.outline_depth == PerAxis<int>()) return;
  OutlineStep step;
  for (const Axis axis : kBothAxes) {
    const int summary = sheet.selection.active_cell[axis];
    const int level = sheet.OutlineLevel(axis, summary);
    for (int line = summary - 1; sheet.OutlineLevel(axis, line) > level; --line) {
      step.SetHidden(axis, line, !show);
    }
  }
  step.Push(history, show ? StringId::UndoShowDetail : StringId::UndoHideDetail);
}

void ClearOutlineWithUndo(UndoHistory& history) {
  const CellRange& selected = ActiveSheet().selection.range;
  OutlineStep step;
  for (const Axis axis : kBothAxes) {
    step.SetLevels(selected.IsMultiCell() ? selected : CellRange::WholeSheet(), axis,
                   [](int) { return 0; });
  }
  step.Push(history, StringId::UndoClearOutline);
}

bool AutoOutlineWithUndo(UndoHistory& history, const CellRange& region) {
  const Axis axis = region.height() > 1 ? Axis::Rows : Axis::Columns;
  const std::vector<int> levels =
      axis == Axis::Rows ? AutoOutlineRowLevels(region) : AutoOutlineColumnLevels(region);
  OutlineStep step;
  step.SetLevels(region, axis, [&](int line) { return levels[line - region.First(axis)]; });
  step.Push(history, StringId::UndoAutoOutline);
  return std::ranges::max(levels) > 0;
}

}  // namespace qalt
