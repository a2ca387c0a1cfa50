#include "tasks/execute_task.h"

#include "engine/compiler.h"
#include "engine/interpreter.h"
#include "model/foundation/scoped_value.h"
#include "model/user_interface.h"
#include "model/workbook.h"

namespace qalt {
namespace {

bool global_task_running = false;

std::optional<int> CompileTask(std::u16string_view source, CodeBuffer& code) {
  return FormulaCompiler::Compile(source, code, ActiveSheet().OriginOf({}), CompileMode::Task);
}

}  // namespace

void ExecuteTask(const TaskRecord& task) {
  Workbook& workbook = CurrentWorkbook();
  const ScopedValue variables(workbook.task_variables, {});
  CodeBuffer buffer;
  CompileTask(task.source, buffer);
  if (ErrorStatus::IsPending()) return;
  const OwnedCode code = buffer.Detach();

  const UpdateLock lock;
  const ScopedValue changed(workbook.changed_mark, false);
  const ScopedValue global(global_task_running, task.global);
  CurrentInterpreter().RunProgram(code, task.name);
  Ui().InvalidateView(Repaint::Full);
}

void ExecuteTaskByIndex(const TaskList& tasks, int index) {
  if (tasks.HasIndex(index)) ExecuteTask(tasks[index]);
}

std::optional<int> CheckTaskSyntax(std::u16string_view source) {
  const ScopedValue variables(CurrentWorkbook().task_variables, {});
  CodeBuffer code;
  return CompileTask(source, code);
}

bool IsGlobalTaskRunning() { return global_task_running; }

}  // namespace qalt
