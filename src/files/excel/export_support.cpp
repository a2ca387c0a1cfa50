#include "files/excel/export_support.h"

#include "files/excel/biff.h"

namespace qalt {

void WriteFontFields(const FontRecord& font, int color, ByteWriter& out) {
  constexpr int kOnTheBaseline = 0;
  out.U16(font.height).U16(font.options).U16(color).U16(font.weight).U16(kOnTheBaseline);
  out.U8(font.underline).U8(font.family).U8(font.character_set);
}

std::vector<int> RowsToWrite(const Sheet& sheet) {
  constexpr int kRowsBelowData = 300;
  const int last_with_settings = std::max(sheet.LastUsedRow(), 0) + kRowsBelowData;
  std::vector<int> rows;
  for (int row = sheet.NextStoredRow(-1); row < kRowCount; row = sheet.NextStoredRow(row)) {
    const SheetRow& stored = *sheet.RowAt(row);
    const bool has_settings = sheet.RowHeightTwips(row) != sheet.default_row_height ||
                              RowFlags(stored) != biff::kRowAlwaysSet;
    if (sheet.LastUsedColumnInRow(row) >= 0 || (has_settings && row <= last_with_settings)) {
      rows.push_back(row);
    }
  }
  return rows;
}

uint16_t RowFlags(const SheetRow& row) {
  uint16_t flags = row.flags | biff::kRowAlwaysSet;
  SheetRow::kFormatted.Set(flags, row.format > 0);
  return flags;
}

FrozenPanes::FrozenPanes(const Sheet& sheet) {
  for (const Axis axis : kBothAxes) {
    const AxisView& view = sheet.view[axis];
    if (!view.frozen) continue;
    first_frozen[axis] = view.first_frozen;
    first_unfrozen[axis] = view.last_frozen + 1;
  }
}

uint8_t FrozenPanes::active_pane() const {
  enum Pane : uint8_t { LowerRight, UpperRight, LowerLeft };
  if (first_unfrozen.row == 0) return UpperRight;
  return first_unfrozen.column == 0 ? LowerLeft : LowerRight;
}

}  // namespace qalt
