/*
 * Fills the function table with the task commands: its own two, which end a task or run another by
 * name, and then those of each family. It also installs the question asked before commands that
 * reach outside the workbook.
 */
#include "tasks/task_commands.h"

#include "engine/function_table.h"
#include "engine/interpreter.h"
#include "tasks/commands/families.h"
#include "tasks/commands/support.h"
#include "tasks/execute_task.h"
#include "tasks/outside/consent.h"
#include "tasks/outside/outside_commands.h"

namespace qalt {
namespace {

void Return() { CurrentInterpreter().Stop(); }

void RunTask(const std::u16string& name) {
  const TaskList& tasks = CurrentWorkbook().tasks;
  const std::optional<int> index = tasks.FindByName(name);
  // An unknown name is passed over without an error.
  if (!index) return;
  // The named task runs to its end inside this call, nested in the caller's run.
  ExecuteTaskByIndex(tasks, *index);
  // The caller goes on at the sheet where that task ended.
  MakeActiveSheetCurrent();
  StopIfQuitting();
}

}  // namespace

void InstallTaskCommands() {
  static constexpr HandlerRow kRows[] = {
      {Function::Return, TaskCommand<Return>},
      {Function::RunTask, TaskCommand<RunTask>},
  };
  InstallHandlers(kRows);
  InstallViewTaskCommands();
  InstallReferenceTaskCommands();
  InstallCellTaskCommands();
  InstallFormatTaskCommands();
  InstallLineTaskCommands();
  InstallSheetTaskCommands();
  InstallDialogTaskCommands();
  InstallFileTaskCommands();
  InstallOutsideQuestion();
  InstallDeviceTaskCommands();
  InstallTransferTaskCommands();
}

}  // namespace qalt
