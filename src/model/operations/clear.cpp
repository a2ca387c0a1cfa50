// Takes values, formats or everything out of a range, and merges areas.
#include <optional>

#include "model/operations/stored_cells.h"

namespace qalt {
namespace {

// Gives the default format to the cells through which a row's or a column's format shows.
void CoverInheritedFormats(Sheet& sheet, const CellRange& range) {
  // The cell may not be created, in which case its position is left as it is.
  const auto cover = [&](CellPosition at) {
    if (Cell* cell = sheet.GetOrCreateCell(at)) cell->format = sheet.OwnStyleToShow(at, 0);
  };
  ForEachStoredRow(sheet, range, [&](int row, const SheetRow& stored) {
    if (stored.format == 0) return;
    for (int column = range.last_column; column >= range.first_column; --column) {
      cover({row, column});
    }
  });
  // This visits each row of the range, stored or not. Callers reset the formats of whole columns
  // beforehand, so those do not fill up with cells here.
  for (const int column : FormattedColumns(sheet, range)) {
    for (int row = range.first_row; row <= range.last_row; ++row) cover({row, column});
  }
}

void DropUnusedSlots(SheetRow& row) {
  int count = row.cells.size();
  while (count > 0 && !IsCellSet(row.cells[count - 1])) --count;
  row.cells.ShrinkTo(count);
  // Without slots there is no first cell, so the column starts over at 0.
  if (count == 0) row.first_column = 0;
}

}  // namespace

// A range over the whole sheet resets both its columns and its rows. For whole rows the height and
// flags of the record go back to the default along with the format.
void Sheet::ResetRowColumnFormats(const CellRange& range) {
  if (range.IsWholeColumns()) columns.ResetRange(range.first_column, range.last_column);
  if (!range.IsWholeRows()) return;
  ForEachStoredRow(*this, range, [&](int row, const SheetRow&) {
    RowRecord::Default(*this).StoreIn(*this, row);
  });
}

void Sheet::EraseRange(const CellRange& range) {
  merged_areas.RemoveWithin(range);
  validations.RemoveRange(range);
  ResetRowColumnFormats(range);
  ForEachStoredCell(*this, range, [](CellPosition, Cell& cell) {
    // The row owns the values, so each one is released before its cell is overwritten.
    cell.value.Clear();
    cell = {};
  });
  // Empty slots are mostly about to be filled again, but undoing what used up memory must free it.
  if (platform::IsMemoryShort()) {
    ForEachStoredRow(*this, range, [](int, SheetRow& stored) { DropUnusedSlots(stored); });
  }
}

// Erasing comes first, as it resets the formats of lines that lie wholly in the range. What is
// left to cover comes from lines that reach beyond it: clearing two rows of a formatted column
// gives two cells the default format.
void Sheet::ClearAll(const CellRange& range) {
  EraseRange(range);
  CoverInheritedFormats(*this, range);
}

void Sheet::ClearFormats(const CellRange& range) {
  merged_areas.RemoveWithin(range);
  if (range.IsWholeRows()) {
    ForEachStoredRow(*this, range, [&](int row, SheetRow& stored) {
      stored.format = 0;
      // A row whose height was not set by hand returns to the default height along with its
      // format.
      if (!stored.custom_height()) SetRowHeight(row, default_row_height, /*custom=*/false);
    });
  }
  if (range.IsWholeColumns()) {
    for (const int column : FormattedColumns(*this, range)) columns.SetStyle(column, column, 0);
  }
  ForEachStoredCell(*this, range, [](CellPosition, Cell& cell) {
    // Cells without a format of their own are left alone here; CoverInheritedFormats deals with
    // those that show one from their row or column.
    if (cell.format > 0) cell.format = 0;
  });
  CoverInheritedFormats(*this, range);
}

void Sheet::ClearContents(const CellRange& range) {
  ForEachStoredCell(*this, range, [](CellPosition, Cell& cell) { cell.value.Clear(); });
}

// Keeps the first value found and moves it to the area's first cell. The result is where that
// value came from, or nothing when it did not move, when the area is empty or when merging failed.
// If only the second cell is filled, its value goes to the first and the second's position is
// returned.
std::optional<CellPosition> Sheet::MergeArea(const CellRange& area) {
  if (area.IsSingleCell() || !merged_areas.Add(area)) return std::nullopt;
  std::optional<CellPosition> first_filled;
  ForEachStoredCell(*this, area, [&](CellPosition at, const Cell& cell) {
    if (!first_filled && !cell.value.IsEmpty()) first_filled = at;
  });
  if (!first_filled) return std::nullopt;

  const Cell kept = GetCell(*first_filled);
  // ClearContents releases the cell's value, so an owned copy is made first. If that fails, the
  // contents are still untouched.
  OwnedValue value = kept.value;
  if (ErrorStatus::IsOutOfMemory()) return std::nullopt;
  ClearContents(area);
  SetCell(area.first(), std::move(value), kept.format);
  if (*first_filled == area.first()) return std::nullopt;
  return first_filled;
}

}  // namespace qalt
