/*
 * Gathers what a writer needs from a sheet or workbook for its records: the rows worth writing,
 * their flags, extra date formats, frozen panes and the losses to note. DateFormatCopies goes
 * through the workbook's cells once when it is built, and CopyFor later looks up what that pass
 * found, so the cells and their formats must not change in between.
 */
#include "files/excel/export_support.h"

#include <cmath>

#include "files/excel/biff.h"
#include "files/save_losses.h"

namespace qalt {

void WriteFontFields(const FontRecord& font, int color, ByteWriter& out) {
  constexpr int kOnTheBaseline = 0;
  out.U16(font.height).U16(font.options).U16(color).U16(font.weight).U16(kOnTheBaseline);
  out.U8(font.underline).U8(font.family).U8(font.character_set);
}

std::vector<int> RowsToWrite(const Sheet& sheet) {
  constexpr int kRowsBelowData = 300;
  // With data down to row 9, settings count down to row 309. The max keeps a negative last row
  // from lowering the limit.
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

void NoteSheetPartsLeftOut(const Sheet& sheet, bool keeps_outlines) {
  if (!sheet.merged_areas.empty()) SaveLosses::Note(SaveLosses::Kind::MergedAreas);
  if (!sheet.validations.empty()) SaveLosses::Note(SaveLosses::Kind::Validations);
  if (!keeps_outlines && (sheet.RowOutlineDepth() > 0 || sheet.ColumnOutlineDepth() > 0))
    SaveLosses::Note(SaveLosses::Kind::Outlines);
}

DateFormatCopies::DateFormatCopies(const Workbook& workbook) : workbook_(workbook) {
  for (const auto& sheet : workbook.sheets) {
    for (int row = sheet->NextStoredRow(-1); row < kRowCount; row = sheet->NextStoredRow(row)) {
      ForEachCellToWrite(*sheet, row, [&](CellPosition /*at*/, const Cell& cell) {
        const std::optional<Key> key = KeyOf(cell);
        if (!key || copies_.contains(*key)) return;
        // The size before the push is the index that the new copy gets, so the map and the vector
        // must grow together.
        copies_.emplace(*key, static_cast<int>(formats_.size()));
        formats_.push_back(
            CellFormat(workbook.cell_formats[key->first]).SetNumberFormat(key->second));
      });
    }
  }
}

std::optional<int> DateFormatCopies::CopyFor(const Cell& cell) const {
  if (copies_.empty()) return std::nullopt;
  const std::optional<Key> key = KeyOf(cell);
  // `at` throws for a key that the constructor did not meet, so the cell must come from the same
  // workbook with its effective format, as ForEachCellToWrite gives it.
  return key ? std::optional(copies_.at(*key)) : std::nullopt;
}

std::optional<DateFormatCopies::Key> DateFormatCopies::KeyOf(const Cell& cell) const {
  const CellValue& value = cell.value.Result();
  const int format = std::max(cell.format, 0);
  if (!value.IsDateTime() || !workbook_.cell_formats.HasIndex(format)) return std::nullopt;
  const int number_format = workbook_.cell_formats[format].number_format();
  if (workbook_.number_formats.HasIndex(number_format) &&
      workbook_.number_formats[number_format].kind == NumberFormat::Kind::DateTime) {
    return std::nullopt;
  }
  // The parts that the date shows under General.
  const double serial = value.number();
  const bool has_date = std::abs(serial) >= 1;
  // 45000.5 has both parts, 45000 only a date and 0.25 only a time. Zero has no date part and
  // counts as a time.
  const bool has_time = serial == 0 || serial != std::trunc(serial);
  if (has_date && has_time) return Key{format, builtin_format::DateAndTime};
  return Key{format, has_date ? builtin_format::ShortDate : builtin_format::Time24WithSeconds};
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
  // Two frozen rows alone give row 2 and column 0, hence the lower left pane, 2. With nothing
  // frozen the answer is 1, so any() has to be asked first.
  if (first_unfrozen.row == 0) return UpperRight;
  return first_unfrozen.column == 0 ? LowerLeft : LowerRight;
}

}  // namespace qalt
