// What the writers of Excel and Pocket Excel files have in common.
#pragma once

#include <vector>

#include "files/byte_writer.h"
#include "model/formats/font_record.h"
#include "model/sheet.h"

namespace qalt {

// A FONT record through its character set, with the colour as the format numbers it.
void WriteFontFields(const FontRecord& font, int color, ByteWriter& out);

// The rows that hold cells, and those with settings of their own that are not far below the data.
std::vector<int> RowsToWrite(const Sheet& sheet);
// The flags of a ROW record.
uint16_t RowFlags(const SheetRow& row);

// Calls `write(at, cell)` for each cell of the row that has a value or a format. One without a
// format of its own comes with the one that it shows, for Excel's cells inherit nothing.
template <typename Write>
void ForEachCellToWrite(const Sheet& sheet, int row, Write write) {
  for (CellPosition at{row, sheet.RowFirstColumn(row)}; at.column < sheet.RowCellCount(row);
       ++at.column) {
    if (sheet.IsUsed(at)) write(at, sheet.GetCellWithEffectiveStyle(at));
  }
}

// What the PANE records of both formats hold.
struct FrozenPanes {
  explicit FrozenPanes(const Sheet& sheet);

  bool any() const { return first_unfrozen != CellPosition{}; }
  // The pane that scrolls both ways.
  uint8_t active_pane() const;

  // All 0 on an axis where nothing is frozen.
  CellPosition first_frozen;
  CellPosition first_unfrozen;
};

}  // namespace qalt
