// The steps that size, hide and show the selected rows and columns.
#pragma once

#include "engine/undo_history.h"

namespace qalt {

// With every row selected, these work on the rows that are stored; the rest follow the default
// height, which the first one sets too.
void SetRowHeightWithUndo(UndoHistory& history, int twips);
void AutoFitRowsWithUndo(UndoHistory& history);

void SetColumnWidthWithUndo(UndoHistory& history, int width);
void AutoFitColumnsWithUndo(UndoHistory& history);

// Neither hides every line of the sheet.
void SetRowHiddenWithUndo(UndoHistory& history, bool hidden);
void SetColumnHiddenWithUndo(UndoHistory& history, bool hidden);

// The user counts a column's width in characters, which leaves out its margins.
double WidthToCharacters(int width);
int CharactersToWidth(double characters);

}  // namespace qalt
