/*
 * Compiles a task's source, has the code verified and runs it in the current interpreter. Each run
 * keeps a record on its own stack frame, linked to that of the run that called it, so nested runs
 * form a chain from the innermost outwards. The test for global tasks and the renumbering after a
 * sheet is deleted both walk that chain.
 */
#include "tasks/execute_task.h"

#include "app/application.h"
#include "engine/compile/compiler.h"
#include "engine/interpreter.h"
#include "files/code_verifier.h"
#include "model/foundation/scoped_value.h"

namespace qalt {
namespace {

struct RunningTask {
  CodeBlock code;
  bool global;
  const RunningTask* caller;
};

const RunningTask* innermost_task = nullptr;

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
  // Only code that keeps the stack's contract runs, whatever its text was.
  if (!code || !VerifyTaskCode(code.code())) return;

  // The mark starts cleared so that it tells of this run alone; the scoped value puts the caller's
  // mark back afterwards.
  const ScopedValue changed(workbook.changed_mark, false);
  const UpdateLock lock;
  // The caller must be read before the next line makes this record the innermost, or the chain
  // would lead back to itself.
  const RunningTask running{code, task.global, innermost_task};
  const ScopedValue innermost(innermost_task, &running);
  Application& app = App();
  app.task_running = true;
  CurrentInterpreter().RunProgram(code, task.name);

  // The scripts of the history hold only for the workbook as they left it.
  if (workbook.changed_mark) {
    app.history.Clear();
    for (const std::unique_ptr<Sheet>& sheet : workbook.sheets) sheet->UpdateOutlineDepth();
    app.UpdateMenus();
  }
  app.task_running = false;
  app.SyncScrollBars();
  app.InvalidateView(Repaint::Full);
}

void ExecuteTaskByIndex(const TaskList& tasks, int index) {
  if (tasks.HasIndex(index)) ExecuteTask(tasks[index]);
}

std::optional<int> CheckTaskSyntax(std::u16string_view source) {
  const ScopedValue variables(CurrentWorkbook().task_variables, {});
  CodeBuffer code;
  return CompileTask(source, code);
}

bool IsOnlyGlobalTaskRunning() {
  for (const RunningTask* task = innermost_task; task; task = task->caller) {
    if (!task->global) return false;
  }
  // With no task running the loop meets no objection, so the empty chain is answered here with
  // false.
  return innermost_task != nullptr;
}

void FixRunningTasksAfterDelete(int deleted_sheet) {
  for (const RunningTask* task = innermost_task; task; task = task->caller) {
    FixSheetRefsAfterDelete(task->code, deleted_sheet);
  }
}

}  // namespace qalt
