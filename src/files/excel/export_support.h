// What the writers of Excel and Pocket Excel files have in common.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "files/byte_writer.h"
#include "model/formats/font_record.h"
#include "model/sheet.h"
#include "model/workbook.h"

namespace qalt {

// A FONT record through its character set, with the colour as the format numbers it.
void WriteFontFields(const FontRecord& font, int color, ByteWriter& out);

// The rows that hold cells, and those with settings of their own that are not far below the data.
std::vector<int> RowsToWrite(const Sheet& sheet);
// The flags of a ROW record.
uint16_t RowFlags(const SheetRow& row);

// Notes the merged areas and validation rules of the sheet, which a format without them leaves
// out, and its outline levels unless the format keeps them.
void NoteSheetPartsLeftOut(const Sheet& sheet, bool keeps_outlines);

// Calls `write(at, cell)` for each cell of the row that has a value or a format. One without a
// format of its own comes with the one that it shows, for Excel's cells inherit nothing.
template <typename Write>
void ForEachCellToWrite(const Sheet& sheet, int row, Write write) {
  for (CellPosition at{row, sheet.RowFirstColumn(row)}; at.column < sheet.RowCellCount(row);
       ++at.column) {
    if (sheet.IsUsed(at)) write(at, sheet.GetCellWithEffectiveStyle(at));
  }
}

// The files keep no kind with a number: it is a date when its format is one. A cell whose value or
// result is a date under a format that shows none is written with a copy of its format that has a
// date format. The copies follow the workbook's own cell formats.
class DateFormatCopies {
 public:
  explicit DateFormatCopies(const Workbook& workbook);

  // In the order of their indices among the copies.
  const std::vector<CellFormat>& formats() const { return formats_; }
  // The copy that the cell is written with, if it needs one. The cell comes with the format that
  // it is written with.
  std::optional<int> CopyFor(const Cell& cell) const;

 private:
  // The cell format and the date format of the copy.
  using Key = std::pair<int, int>;
  std::optional<Key> KeyOf(const Cell& cell) const;

  const Workbook& workbook_;
  std::map<Key, int> copies_;
  std::vector<CellFormat> formats_;
};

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
