// Format > Cells.
#pragma once

namespace qalt {

// Shows the selection's common format in five pages, and applies what the user changes there as one
// step of the undo history.
void FormatCellsCommand();

void InstallFormatCellsCommand();

}  // namespace qalt
