// The step of the undo history that stores one cell.
#pragma once

#include <string_view>

#include "engine/undo_history.h"
#include "model/cell_value.h"

namespace qalt {

// Stores a copy of the value with that style on the active sheet, and recalculates. A style that
// wraps its text also fits the selected rows.
void StoreCellWithUndo(UndoHistory& history, CellPosition at, const CellValue& value, int style,
                       std::u16string_view label);

}  // namespace qalt
