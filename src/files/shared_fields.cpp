/*
 * Puts lists of areas and colors into record bodies and takes them out again. Each list starts
 * with a 16-bit count.
 */
#include "files/shared_fields.h"

namespace qalt {

ByteWriter& PutAreas(ByteWriter& body, std::span<const CellRange> areas) {
  body.U16(areas.size());
  for (const CellRange& area : areas) {
    for (const Axis axis : kBothAxes) body.U16(area.First(axis)).U16(area.Last(axis));
  }
  return body;
}

std::vector<CellRange> TakeUncheckedAreas(ByteReader& body) {
  std::vector<CellRange> areas;
  // The count comes from the file and may promise more than the body holds. Reading stops at the
  // first incomplete area, which is dropped.
  for (int left = body.U16(); left > 0 && body.ok(); --left) {
    CellRange area;
    for (const Axis axis : kBothAxes) {
      area.First(axis) = body.U16();
      area.Last(axis) = body.U16();
    }
    if (body.ok()) areas.push_back(area);
  }
  return areas;
}

ByteWriter& PutColors(ByteWriter& body, std::span<const platform::Color> colors) {
  body.U16(colors.size());
  for (const auto& [red, green, blue] : colors) body.U8(red).U8(green).U8(blue).U8(0);
  return body;
}

int TakeColors(ByteReader& body, std::span<platform::Color> colors) {
  // The smaller of the stored count and the room decides: of 80 colors with room for 56, the last
  // 24 stay unread.
  colors = colors.first(std::min<size_t>(body.U16(), colors.size()));
  for (platform::Color& color : colors) {
    color = {.red = body.U8(), .green = body.U8(), .blue = body.U8()};
    body.Skip(1);
  }
  return static_cast<int>(colors.size());
}

}  // namespace qalt
