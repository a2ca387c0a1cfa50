// What the keys, the painter and the commands ask about the active cell of the active sheet.
#pragma once

#include <optional>
#include <string>

#include "model/cell_value.h"

namespace qalt {

// The merged area that holds the cell, or else the cell alone.
CellRange MergedAreaOrCell(CellPosition at);
// The cell that takes what is typed: the active one, or the first of its merged area.
CellPosition EditedCell();

// Shows "Locked cell", and returns true, when protection forbids editing it.
bool WarnIfCellLocked(CellPosition at);
bool WarnIfActiveCellLocked();
bool IsActiveCellFormulaHidden();
bool ActiveCellHasTask();
// Only while it alone, or its merged area, is selected.
bool ActiveCellHasDropDown();
// Its column, when it alone is selected and is a header of the auto filter.
std::optional<int> FilterColumnOfActiveCell();

// The text that editing the value starts from. A date has its whole year where two digits would
// read back as another century.
std::u16string GetValueText(const CellValue& value);
// That of EditedCell(), and empty when its formula is hidden. A number has all the digits that it
// takes to store it again unchanged.
std::u16string ActiveCellText();

}  // namespace qalt
