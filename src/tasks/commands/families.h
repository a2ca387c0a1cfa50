// The task commands that work on the workbook and the view, or talk to the user. They change the
// workbook directly, and the end of the task repaints.
#pragma once

namespace qalt {

void InstallViewTaskCommands();
void InstallReferenceTaskCommands();
void InstallCellTaskCommands();
void InstallFormatTaskCommands();
void InstallLineTaskCommands();
void InstallSheetTaskCommands();
void InstallDialogTaskCommands();

}  // namespace qalt
