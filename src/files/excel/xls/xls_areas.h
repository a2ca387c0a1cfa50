// The forms in which Excel's records hold rectangles of cells: both rows, then both columns.
#pragma once

#include <array>
#include <vector>

#include "files/shared_fields.h"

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
  for (const CellRange& listed : TakeUncheckedAreas(in)) {
    CellRange area = listed.Normalized();
    if (area.IntersectWith(CellRange::WholeSheet())) areas.push_back(area);
  }
  return areas;
}

}  // namespace qalt
