// The commands of the Edit menu, those that size rows and columns, and Sort. Each is one step of
// the undo history, and leaves any error pending.
#pragma once

namespace qalt {

void InstallEditCommands();

// A cut clears its cells at once.
void CopyCellsToClipboard(bool is_cut);
// Takes the cells in the native format if they are offered, as the workbook's paste options say,
// and otherwise the text.
void PasteCellsFromClipboard();
// Keeps the copied text, and has the copied formulas go on naming the same sheets.
void PrepareClipboardForSheetDeletion(int index);

// The families that InstallEditCommands is made of.
void InstallCellCommands();
void InstallClipboardCommands();
void InstallFillCommands();
void InstallRowColumnCommands();
void InstallSortCommands();

}  // namespace qalt
