// The dialogs in which the user writes tasks.
#pragma once

namespace qalt {

// These two do nothing while the workbook or the active sheet is protected.

// Changes the list of tasks outside the undo history, and may end by running one.
void ShowWorkbookTaskDialog();
// Enters a text with a task into the active cell, as one undoable step.
void ShowCellTaskDialog();

// Edits the name and the source of the workbook's selected task. With none selected it adds a
// task, and selects that.
void ShowDefineTaskDialog();

}  // namespace qalt
