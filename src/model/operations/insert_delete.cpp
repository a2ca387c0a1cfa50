// Opens and closes gaps of whole rows or columns.
#include <algorithm>

#include "model/operations/stored_cells.h"

namespace qalt {
namespace {

// Once this has succeeded, moving the cells cannot fail.
bool MakeRoom(Sheet& sheet, int first, int count, Axis axis) {
  // Slots that end before the gap do not move and need no room. The size is capped at the sheet's,
  // since lines pushed over the edge are dropped before the gap opens.
  const auto reserve = [&](auto& slots) {
    if (first < slots.size()) slots.Reserve(std::min(slots.size() + count, LineCount(axis)));
  };
  if (axis == Axis::Rows) {
    reserve(sheet.rows);
  } else {
    ForEachStoredRow(sheet, CellRange::WholeSheet(),
                     [&](int, SheetRow& stored) { reserve(stored.cells); });
  }
  return !ErrorStatus::IsOutOfMemory();
}

void InsertRows(Sheet& sheet, int first, int count) {
  // The last rows fall off the sheet first, so the insertion cannot push any past its end.
  sheet.rows.RemoveAt(kRowCount - count, count);
  if (first < sheet.rows.size()) sheet.rows.InsertDefaultAt(first, count);
  // The new rows take over the record of the row above the gap.
  const RowRecord above = RowRecord::Of(sheet, first - 1);
  for (int row = first; row < first + count; ++row) above.StoreIn(sheet, row);
}

void RemoveCells(Sheet& sheet, int first, int count) {
  const CellRange removed = CellRange::WholeLines(Axis::Columns, first, first + count - 1);
  // Removing slots does not release the values in them, so they are cleared first.
  sheet.ClearContents(removed);
  ForEachStoredRow(sheet, removed, [&](int, SheetRow& stored) {
    stored.cells.RemoveAt(first, count);
    // Keeps the slots before first_column empty. Removing 2 columns at 3 from a row that starts at
    // 7 moves its first cell to 5; the stored 3 is lower than needed but still holds.
    stored.first_column = static_cast<int16_t>(std::min<int>(stored.first_column, first));
  });
}

void InsertColumns(Sheet& sheet, int first, int count) {
  RemoveCells(sheet, kColumnCount - count, count);
  ForEachStoredRow(sheet, CellRange::WholeSheet(), [&](int, SheetRow& stored) {
    // first_column can stay: the new slots are empty, and cells move only to the right.
    if (first < stored.cells.size()) stored.cells.InsertDefaultAt(first, count);
  });
  if (sheet.columns.NextRun(first)) sheet.columns.InsertColumns(first, count);
}

// The sheet's edge or a deletion may have cut an area down to one cell.
void DropSingleCells(RangeList& merged_areas) {
  merged_areas.RemoveIf([](const CellRange& area) { return area.IsSingleCell(); });
}

}  // namespace

bool Sheet::InsertLines(const CellRange& block, Axis axis) {
  // Room is reserved before anything changes, so a failure here leaves the rows, cells, merged
  // areas and rules as they were.
  if (!MakeRoom(*this, block.First(axis), block.Count(axis), axis)) return false;
  if (axis == Axis::Rows) {
    InsertRows(*this, block.first_row, block.height());
  } else {
    InsertColumns(*this, block.first_column, block.width());
  }
  merged_areas.ShiftForInsert(block, axis);
  DropSingleCells(merged_areas);
  validations.ShiftForInsert(block, axis);
  return true;
}

// Deleting needs no room, so unlike InsertLines it reports no failure. Removed rows release their
// values when they are destroyed, while removed columns have theirs cleared in RemoveCells.
void Sheet::DeleteLines(const CellRange& block, Axis axis) {
  if (axis == Axis::Rows) {
    rows.RemoveAt(block.first_row, block.height());
  } else {
    columns.DeleteColumns(block.first_column, block.width());
    RemoveCells(*this, block.first_column, block.width());
  }
  merged_areas.ShiftForDelete(block, axis);
  DropSingleCells(merged_areas);
  validations.ShiftForDelete(block, axis);
}

}  // namespace qalt
