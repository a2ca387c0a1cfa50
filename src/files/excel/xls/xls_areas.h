// The forms in which Excel's records hold rectangles of cells: both rows, then both columns.
#pragma once

#include <array>
#include <vector>

#include "files/byte_reader.h"
#include "model/cell_range.h"

namespace qalt {

// With one byte for each column.
inline CellRange ReadShortArea(ByteReader& in) {
  const auto rows = in.Get<std::array<uint16_t, 2>>();
  const auto columns = in.Get<std::array<uint8_t, 2>>();
  return CellRange::Between({rows[0], columns[0]}, {rows[1], columns[1]});
}

// A count and that many areas, of which only what lies on the sheet is given.
inline std::vector<CellRange> ReadAreas(ByteReader& in) {
  std::vector<CellRange> areas;
  for (int left = in.U16(); left > 0 && in.ok(); --left) {
    const auto [top, bottom, first, last] = in.Get<std::array<uint16_t, 4>>();
    CellRange area = CellRange::Between({top, first}, {bottom, last});
    if (in.ok() && area.IntersectWith(CellRange::WholeSheet())) areas.push_back(area);
  }
  return areas;
}

}  // namespace qalt
