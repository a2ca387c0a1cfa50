// Finding and preparing the range that a paste covers, whatever is pasted.
#pragma once

#include "files/contexts.h"

namespace qalt {

// Reports in the context what pasting the block into the sheet's selection covers, and changes
// nothing. Leaving the sheet or reaching a locked cell is Error::SelectionOutOfBounds.
bool PlanPaste(const Sheet& sheet, const CellRange& block, ImportContext& context);

// Selects the paste range and records its contents for undoing. False when memory for them runs
// out.
bool BeginPaste(Sheet& sheet, ImportContext& context);

}  // namespace qalt
