/*
 * Connects the outline commands to the steps that carry them out with undo. Grouping works on both
 * axes when the whole sheet is selected and otherwise asks for one. Auto outline settles its
 * region first, then asks before it changes an outline that is there, and reports an error if no
 * level comes out.
 */
#include "commands/outline/outline_commands.h"

#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/axis_dialog.h"
#include "commands/outline/auto_outline.h"
#include "commands/outline/outline_steps.h"
#include "resources/dialogs/edit.h"
#include "resources/strings.h"

namespace qalt {
namespace {

void GroupOrUngroup(Grouping grouping) {
  if (ActiveSheet().selection.range.SpansWholeSheet()) {
    return GroupWithUndo(App().history, grouping, kBothAxes);
  }
  if (const std::optional<Axis> axis =
          ChooseAxis(grouping == Grouping::Group ? kGroupDialog : kUngroupDialog, u"outlining")) {
    GroupWithUndo(App().history, grouping, {&*axis, 1});
  }
}

void GroupCommand() { GroupOrUngroup(Grouping::Group); }
void UngroupCommand() { GroupOrUngroup(Grouping::Ungroup); }
void ShowHideDetailCommand(bool show) { ShowDetailWithUndo(App().history, show); }
void ClearOutlineCommand() { ClearOutlineWithUndo(App().history); }

bool MayModifyOutline(const CellRange& region) {
  const PerAxis<int>& depth = ActiveSheet().outline_depth;
  // A region of one row is outlined by columns, so the depth of the rows doesn't matter to it:
  // with depths of 2 for rows and 0 for columns it passes without a question.
  if ((region.height() == 1 || depth.rows == 0) && depth.columns == 0) return true;
  return AskYesNo(LoadString(StringId::ModifyOutline));
}

void AutoOutlineCommand() {
  CellRange region = ActiveSheet().selection.range;
  if (region.IsSingleCell()) region = CollectPrecedentRegion(region.first());
  if (region.IsMultiCell() && !MayModifyOutline(region)) return;
  // A region that is still one cell reads nothing else on its sheet. Testing this first keeps a
  // useless step out of the history.
  if (region.IsSingleCell() || !AutoOutlineWithUndo(App().history, region)) {
    ErrorStatus::Set(Error::CannotOutline);
  }
}

}  // namespace

void InstallOutlineCommands() {
  constexpr CommandRow kRows[] = {
      {Command::Group, GroupCommand},
      {Command::Ungroup, UngroupCommand},
      {Command::ShowDetail, [] { ShowHideDetailCommand(/*show=*/true); }},
      {Command::HideDetail, [] { ShowHideDetailCommand(/*show=*/false); }},
      {Command::ClearOutline, ClearOutlineCommand},
      {Command::AutoOutline, AutoOutlineCommand},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
