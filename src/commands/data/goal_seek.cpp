// Tools > Goal Seek.
#include "engine/tools/goal_seek.h"

#include "app/application.h"
#include "app/dialogs.h"
#include "commands/data/data_commands.h"
#include "commands/edit/steps.h"
#include "engine/compile/compiler.h"
#include "engine/compile/typed_input.h"
#include "engine/edit/script_pieces.h"
#include "resources/dialogs/data.h"

namespace qalt {
namespace {

class GoalSeekDialogProc final : public DialogProc {
 public:
  GoalSeekDialogProc() : DialogProc(kGoalSeekDialog, u"goal_seek") {}

  GoalSeekState state;

 private:
  using enum GoalSeekControl;

  void Load() override {
    SetText(SetCell, CellToText(ActiveSheet().selection.active_cell));
    SelectAll(SetCell);
  }

  void OnOk() override {
    const std::optional<CellPosition> set_cell = CellIn(SetCell);
    if (!set_cell) return Refuse(Error::UnexpectedToken, SetCell);
    const std::optional<double> target = NumberIn(Target);
    if (!target) return Refuse(Error::UnexpectedToken, Target);
    const std::optional<CellPosition> changing_cell = CellIn(ChangingCell);
    if (!changing_cell) return Refuse(Error::UnexpectedToken, ChangingCell);
    state = {.changing_cell = *changing_cell, .set_cell = *set_cell, .target = *target};
    End(platform::kOk);
  }

  std::optional<CellPosition> CellIn(GoalSeekControl edit) const {
    const ErrorAttempt no_reference;
    const std::optional<ReferenceArea> area = ParseReferenceText(Text(edit));
    if (!area || area->NamesSheet() || area->range.IsMultiCell()) return std::nullopt;
    return area->range.first();
  }
};

}  // namespace

void GoalSeekCommand() {
  GoalSeekDialogProc dialog;
  if (!dialog.Accepted()) return;
  const auto& [changing_cell, set_cell, target] = dialog.state;

  CodeBuffer undo = SelectingScript();
  EmitSetCell(undo, changing_cell, ActiveSheet().GetCell(changing_cell));
  undo.EmitCall(Primitive::Recalculate);

  CodeBuffer redo = SelectingScript();
  for (const CellPosition cell : {changing_cell, set_cell}) {
    redo.EmitUInt16(cell.column);
    redo.EmitUInt16(cell.row);
  }
  redo.EmitNumber(target);
  redo.EmitCall(Primitive::GoalSeek);

  const platform::WaitCursor busy;
  App().history.Push(std::move(redo), std::move(undo), LoadString(StringId::UndoGoalSeek));
}

}  // namespace qalt
