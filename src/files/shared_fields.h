// Fields that the records of the native format and of Excel lay out alike.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "model/cell_range.h"
#include "platform/geometry.h"

namespace qalt {

// A count, then both rows and both columns of each area. Taking checks none of them.
ByteWriter& PutAreas(ByteWriter& body, std::span<const CellRange> areas);
std::vector<CellRange> TakeUncheckedAreas(ByteReader& body);

// A count, then red, green, blue and a zero for each colour.
ByteWriter& PutColors(ByteWriter& body, std::span<const platform::Color> colors);
// Takes as many as there is room for, and tells how many those were.
int TakeColors(ByteReader& body, std::span<platform::Color> colors);

// Calls `take` with successive pieces of at most `size` items, for a list that outgrows a record.
template <typename Item, typename Take>
void ForEachBatch(std::span<const Item> items, size_t size, Take take) {
  for (size_t start = 0; start < items.size(); start += size) {
    take(items.subspan(start, std::min(size, items.size() - start)));
  }
}

}  // namespace qalt
