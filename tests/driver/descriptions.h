// What a script prints of cells and windows.
#pragma once

#include "driver/json.h"
#include "model/sheet.h"

namespace qalt {

Json DescribeCell(const Sheet& sheet, CellPosition at);
Json DescribeScreen();

}  // namespace qalt
