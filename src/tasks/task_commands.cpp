#include "tasks/task_commands.h"

#include "engine/function_table.h"
#include "engine/interpreter.h"
#include "model/workbook.h"
#include "tasks/execute_task.h"
#include "tasks/outside/outside_commands.h"
#include "tasks/task_command.h"

namespace qalt {
namespace {

void Return() { CurrentInterpreter().Stop(); }

void RunTask(const std::u16string& name) {
  const TaskList& tasks = CurrentWorkbook().tasks;
  if (const std::optional<int> index = tasks.FindByName(name)) ExecuteTaskByIndex(tasks, *index);
}

}  // namespace

void InstallTaskCommands() {
  static constexpr HandlerRow kRows[] = {
      {Function::Return, TaskCommand<Return>},
      {Function::RunTask, TaskCommand<RunTask>},
  };
  InstallHandlers(kRows);
  InstallFileCommands();
  InstallDeviceCommands();
  InstallTransferCommands();
}

}  // namespace qalt
