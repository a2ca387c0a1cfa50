/*
 * Builds one undo step from two scripts: redo runs the search, while undo writes back what the
 * changing cell held before and recalculates.
 */
#include "commands/data/goal_seek_step.h"

#include "commands/edit/steps.h"
#include "engine/edit/script_pieces.h"
#include "model/workbook.h"

namespace qalt {

void GoalSeekWithUndo(UndoHistory& history, const GoalSeekState& problem) {
  const auto& [changing_cell, set_cell, target] = problem;

  CodeBuffer undo = SelectingScript();
  // The old content is read now, before any search can overwrite it.
  EmitSetCell(undo, changing_cell, ActiveSheet().GetCell(changing_cell));
  undo.EmitCall(Primitive::Recalculate);

  CodeBuffer redo = SelectingScript();
  // The order of the operands matters: changing cell, set cell, then target, with the column
  // before the row.
  for (const CellPosition cell : {changing_cell, set_cell}) {
    redo.EmitUInt16(cell.column);
    redo.EmitUInt16(cell.row);
  }
  redo.EmitNumber(target);
  redo.EmitCall(Primitive::GoalSeek);

  history.Push(std::move(redo), std::move(undo), LoadString(StringId::UndoGoalSeek));
}

}  // namespace qalt
