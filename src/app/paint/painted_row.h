// What the painter knows of the row and the cell that it is at.
#pragma once

#include <array>
#include <bitset>
#include <span>

#include "app/view/view_layout.h"
#include "model/cell_value.h"
#include "model/formats/cell_format.h"

namespace qalt {

struct PaintedRow {
  ShownLine row;
  std::span<const ShownLine> columns;  // Those to paint; never none.
  // Where each column of the sheet would start in this pane, and where the last would end.
  std::span<const int, kColumnCount + 1> column_starts;
  // The columns whose right edge some text runs across.
  std::bitset<kColumnCount> overflow_marks;

  platform::Rect RectOfColumns(int first, int last) const {
    return {column_starts[first], row.start, column_starts[last + 1], row.end};
  }
};

struct CellText {
  CellPosition at;
  CellValue value;  // Borrowed.
  const CellFormat& format;
  platform::Rect rect;
};

}  // namespace qalt
