// Compiling and running tasks.
#pragma once

#include <optional>
#include <string_view>

#include "model/book/task_record.h"

namespace qalt {

// Compiles the task and runs it, with variables of its own, until it ends or the user breaks it.
// Errors stay pending. A run that changed the workbook clears the undo history. The record is
// read only before the run, which may therefore change the list that holds it.
void ExecuteTask(const TaskRecord& task);
// Does nothing for an index that names no task.
void ExecuteTaskByIndex(const TaskList& tasks, int index);

// Where the first error is, with that error pending; nothing when the source compiles.
std::optional<int> CheckTaskSyntax(std::u16string_view source);

// Whether a task is running and it and every task on the way to it are global ones: the user
// started it and no task of a workbook called it. That is each record's own flag, whatever its
// name.
bool IsOnlyGlobalTaskRunning();

// Renumbers the sheets that the running tasks name, so that they go on to mean the same ones.
void FixRunningTasksAfterDelete(int deleted_sheet);

}  // namespace qalt
