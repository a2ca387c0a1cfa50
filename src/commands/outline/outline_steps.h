// The steps that group the active sheet's rows and columns, and fold their groups.
#pragma once

#include <span>

#include "engine/undo_history.h"

namespace qalt {

enum class Grouping { Group, Ungroup };

// Moves the selected lines one level in or out. One at the limit stays.
void GroupWithUndo(UndoHistory& history, Grouping grouping, std::span<const Axis> axes);
// The detail is the run of deeper lines just before the active cell's.
void ShowDetailWithUndo(UndoHistory& history, bool show);
// Of the selection or, when that is one cell, of the whole sheet.
void ClearOutlineWithUndo(UndoHistory& history);
// Outlines the region's rows, or the columns of a single row. False when that made no level.
bool AutoOutlineWithUndo(UndoHistory& history, const CellRange& region);

}  // namespace qalt
