// Format > Cells, which shows the selection's common format in five pages, and applies what the
// user changes there as one step of the undo history.
#pragma once

namespace qalt {

void InstallFormatCellsCommands();

}  // namespace qalt
