// Tools > Goal Seek.
#include "app/application.h"
#include "app/dialogs.h"
#include "commands/data/data_commands.h"
#include "commands/data/goal_seek_step.h"
#include "engine/compile/compiler.h"
#include "engine/compile/typed_input.h"
#include "resources/dialogs/data.h"

namespace qalt {
namespace {

// Collects the problem and checks it before closing. The state is meant to be read only after the
// dialog was accepted, because a refused OK can leave it filled in too.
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
    // The fields are checked from the set cell onward, and the first bad one is refused by name. A
    // refusal returns before End, so the dialog is not accepted.
    if (!set_cell) return Refuse(Error::UnexpectedToken, SetCell);
    const std::optional<double> target = NumberIn(Target);
    if (!target) return Refuse(Error::UnexpectedToken, Target);
    const std::optional<CellPosition> changing_cell = CellIn(ChangingCell);
    if (!changing_cell) return Refuse(Error::UnexpectedToken, ChangingCell);
    state = {.changing_cell = *changing_cell, .set_cell = *set_cell, .target = *target};
    if (const Error refusal = GoalSeekRefusal(state); refusal != Error::None) {
      // This check needs both cells at once. A set cell without a formula is blamed on its own
      // field, and every other refusal on the changing cell.
      return Refuse(refusal, refusal == Error::SetCellWithoutFormula ? SetCell : ChangingCell);
    }
    End(platform::kOk);
  }

  // Accepts one cell without a sheet name: B4 passes, while A1:B2 and Sheet2!B4 give nothing.
  std::optional<CellPosition> CellIn(GoalSeekControl edit) const {
    // Text that is no reference is an ordinary outcome here, since OnOk does the refusing.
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
  const platform::WaitCursor busy;
  GoalSeekWithUndo(App().history, dialog.state);
}

}  // namespace qalt
