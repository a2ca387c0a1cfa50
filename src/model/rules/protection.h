// What the protection of the workbook or of the active sheet forbids.
#pragma once

#include "model/cell_range.h"

namespace qalt {

bool IsWorkbookOrSheetProtected();

// Whether protection keeps any cell of the range from changing. Whole columns always count.
bool RangeHasLockedCell(const CellRange& range);

}  // namespace qalt
