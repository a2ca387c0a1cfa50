// The events that start tasks.
#pragma once

#include "model/book/task_record.h"

namespace qalt {

// A trigger that names no sheet covers its cells on every sheet of this workbook.
bool TriggerCoversCell(const ReferenceArea& trigger, CellOrigin cell);

// Runs the first task of that kind whose trigger covers the cell of the active sheet, and tells
// whether there was one.
bool RunCellTriggeredTask(const TaskList& tasks, CellPosition cell, TriggerKind kind);

// Gives the items of the Task menu, and the window's calls for tasks, their handlers.
void InstallTaskTriggers();

}  // namespace qalt
