// The block of data that sorting and filtering start from.
#pragma once

#include <optional>

#include "model/cell_range.h"

namespace qalt {

// The selection, without the rows below the sheet's last value. For a single cell, the current
// region around it. Nothing when there are no data.
std::optional<CellRange> GetDataRegion();

}  // namespace qalt
