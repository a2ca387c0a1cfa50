/*
 * Connects the task commands to the code that runs tasks, found by index, by the active cell's own
 * text or by a trigger that covers the active cell. The handlers look up the current workbook and
 * the active sheet at the time of the call and keep nothing between calls.
 */
#include "tasks/triggers.h"

#include "app/active_cell.h"
#include "app/command_table.h"
#include "charts/chart_commands.h"
#include "model/workbook.h"
#include "tasks/dialogs/task_dialogs.h"
#include "tasks/execute_task.h"
#include "tasks/global_tasks.h"

namespace qalt {
namespace {

constexpr std::u16string_view kCellTaskName = u"temp";

bool RunTaskAtIndex(CommandCall& call) {
  ExecuteTaskByIndex(CurrentWorkbook().tasks, static_cast<int>(call.number));
  return true;
}

template <TriggerKind kKind>
bool RunTaskOfActiveCell() {
  return RunCellTriggeredTask(CurrentWorkbook().tasks, ActiveSheet().selection.active_cell, kKind);
}

void RunCellTask() {
  if (!ActiveCellHasTask()) return;
  const CellPosition at = EditedCell();
  // Set before the task starts, so that the chart target already names this cell when the task
  // runs.
  CurrentChartTarget() = ChartTarget{ActiveSheet().index, at};
  const std::u16string_view text = ActiveSheet().GetCellValue(at).GetString();
  ExecuteTask({.name = std::u16string(kCellTaskName),
               .source = std::u16string(ExtractCellTaskSource(text))});
}

}  // namespace

bool TriggerCoversCell(const ReferenceArea& trigger, CellOrigin cell) {
  // A trigger with another book or without a column covers no cell, whatever its sheets are.
  if (trigger.book != 0 || trigger.range.first_column == TaskRecord::kNoTriggerColumn) return false;
  // Both bounds count: sheets 1 to 3 cover a cell on sheet 3, but not one on sheet 4.
  const bool covers_sheet = !trigger.NamesSheet() ||
                            (cell.sheet >= trigger.first_sheet && cell.sheet <= trigger.last_sheet);
  return covers_sheet && trigger.range.Contains(cell.position());
}

bool RunCellTriggeredTask(const TaskList& tasks, CellPosition cell, TriggerKind kind) {
  const std::optional<int> index = tasks.FindIf([&](const TaskRecord& task) {
    return task.kind == kind && TriggerCoversCell(task.trigger, ActiveSheet().OriginOf(cell));
  });
  // The result tells only that a trigger matched, not how the task ended.
  if (index) ExecuteTaskByIndex(tasks, *index);
  return index.has_value();
}

void InstallTaskTriggers() {
  constexpr CommandRow kRows[] = {
      {Command::WorkbookTask, ShowWorkbookTaskDialog},
      {Command::CellTask, ShowCellTaskDialog},
      {Command::LoadGlobalTasks, +[] { LoadGlobalTasks(CurrentWorkbook()); }},
      {Command::RunTaskAtIndex, RunTaskAtIndex},
      {Command::RunTapTask, RunTaskOfActiveCell<TriggerKind::TapOnCell>},
      {Command::RunNewValueTask, RunTaskOfActiveCell<TriggerKind::NewValue>},
      {Command::RunCellTask, RunCellTask},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
