// A range of cells read as a list.
#pragma once

#include <string>
#include <vector>

#include "model/cell_range.h"

namespace qalt {

struct RangeItem {
  CellPosition at;
  std::u16string text;  // As the cell displays it.
};

// The cells that display something, column by column, on the reference's first sheet. That may be
// in another workbook, and gives none when it does not exist.
std::vector<RangeItem> ItemsOfRange(const ReferenceArea& reference);

}  // namespace qalt
