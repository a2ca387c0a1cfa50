// Derives outline levels from what the formulas of the active sheet read.
#pragma once

#include <vector>

#include "model/cell_range.h"

namespace qalt {

// The bounding box of the cell and of all that it reads on its sheet, directly or not.
CellRange CollectPrecedentRegion(CellPosition cell);

// A level for each line of the region, in order: 1 for one that a formula of another line reads,
// 2 for one that those cells read, and so on. Of several paths to a line, the last one counts.
std::vector<int> AutoOutlineRowLevels(const CellRange& region);
std::vector<int> AutoOutlineColumnLevels(const CellRange& region);

}  // namespace qalt
