// The task commands that move the selection and the view. Each gives the state before the call.
#include "commands/view/view_commands.h"

#include <algorithm>

#include "app/application.h"
#include "commands/edit/edit_commands.h"
#include "platform/clock.h"
#include "tasks/commands/families.h"
#include "tasks/commands/support.h"

namespace qalt {
namespace {

constexpr double kSecondsPerTick = 0.001;

// Activating changes the sheet that the user sees. The second step makes the task's unqualified
// references follow it; without it they would still mean the former sheet.
void TurnToSheet(int index) {
  App().ActivateSheet(index);
  MakeActiveSheetCurrent();
}

CellValue Sel(const std::optional<LocalReference>& reference) {
  // Taken before the sheet changes, and with its sheet, so that a task can hand the result back to
  // Sel later and return to the old selection.
  const CellValue before = AreaResult(SelectedRange(), ActiveSheet().index);
  if (reference) {
    TurnToSheet(reference->first_sheet);
    // The corners keep the order given: a reference from C5 to A1 makes C5 the active cell and
    // extends the selection to A1.
    SelectFromFirstToLast(reference->range);
  }
  App().selection_moved_by_task = true;
  return before;
}

int ChooseActiveSheet(std::optional<SheetChoice<ErrorValue::Val>> sheet) {
  const int before = ActiveSheet().index + 1;
  if (sheet) TurnToSheet(sheet->index);
  // Set even when the call only asks for the number, as in Sel.
  App().selection_moved_by_task = true;
  return before;
}

CellValue TopLeftCell(const std::optional<LocalReference>& reference) {
  // The old corner names its sheet, because the call may turn to another one.
  const CellValue before = CellResult(App().TopLeftCell(), ActiveSheet().index);
  if (reference) {
    TurnToSheet(reference->first_sheet);
    App().SetTopLeftCell(reference->range.first());
  }
  return before;
}

int Zoom(std::optional<int> percent) {
  const int before = ActiveSheet().zoom;
  // A percentage outside the limits is brought to the nearest one and is no error. The zoom is set
  // for all sheets, though the result is that of the active sheet.
  if (percent) SetZoomAllSheets(std::clamp(*percent, kMinTaskZoom, kMaxTaskZoom));
  return before;
}

bool FreezeTitles(std::optional<Logical> on) {
  const PerAxis<AxisView>& view = ActiveSheet().view;
  const bool before = view.rows.frozen || view.columns.frozen;
  App().InvalidateViewNow(Repaint::Full);
  // Unlike the other commands here, this one acts without an argument too: it then reverses the
  // state, so titles that were frozen on either axis are released.
  ToggleFreezeTitles(on ? IsOn(*on) : !before);
  MarkModified();
  return before;
}

bool FullScreen(std::optional<Logical> on) {
  const bool before = App().full_screen;
  if (on) SetFullScreen(IsOn(*on));
  return before;
}

double TickCount() { return static_cast<double>(platform::TickCount()) * kSecondsPerTick; }

}  // namespace

void InstallViewTaskCommands() {
  static constexpr HandlerRow kRows[] = {
      {Function::Sel, TaskCommand<Sel>},
      {Function::ActiveSheet, TaskCommand<ChooseActiveSheet>},
      {Function::TopLeftCell, TaskCommand<TopLeftCell>},
      {Function::Zoom, TaskCommand<Zoom>},
      {Function::FreezeTitles, TaskCommand<FreezeTitles>},
      {Function::FullScreen, TaskCommand<FullScreen>},
      {Function::TickCount, TaskCommand<TickCount>},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
