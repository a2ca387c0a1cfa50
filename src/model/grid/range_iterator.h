// Walks the cells of an area, at a cost that follows the cells that exist.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "model/sheet.h"

namespace qalt {

enum class WalkOrder { RowMajor, ColumnMajor };

// Each step returns a borrowed pointer, or null at the end. Cells may be changed during a walk, but
// none may be added to the current row.
//
//   for (RangeIterator cells(sheet, range); const CellValue* value = cells.NextValue();) ...
class RangeIterator {
 public:
  RangeIterator(const Sheet& sheet, const CellRange& range, WalkOrder order = WalkOrder::RowMajor);
  // Sheet by sheet and row by row. Finds nothing when a sheet does not exist.
  static RangeIterator InitFromArea3D(const ReferenceArea& reference);

  // The next cell that holds a value. In another workbook it may also be an empty one.
  const Cell* NextCell() {
    do {
      while (next_ != end_) {
        const Cell* cell = next_++;
        if (!cell->value.IsEmpty()) return cell;
      }
    } while (NextRun());
    return NextExternalCell();
  }
  // The same cell's value, or its formula's result.
  const CellValue* NextValue() {
    const Cell* cell = NextCell();
    return cell ? &cell->value.Result() : nullptr;
  }
  // NextValue, passing over formulas that are subtotals themselves. Defined in engine/.
  const CellValue* NextValueForSubtotal();

  // The next cells, empty or not, that are neighbours in memory: the quickest way through a large
  // area. None at the end.
  std::span<const Cell> NextCells() {
    if (next_ != end_ || NextRun()) return {std::exchange(next_, end_), end_};
    const Cell* cell = NextExternalCell();
    return {cell, cell ? 1U : 0U};
  }

  // The next cell of this workbook that has a value or a format.
  const Cell* NextUsedCell();
  // The one before, in reverse row-major order on one sheet. Starts with SeekAfter.
  const Cell* PrevUsedCell();

  // Makes the next step forwards, or backwards, start at that cell of the current sheet.
  void SeekBefore(CellPosition at);
  void SeekAfter(CellPosition at);

  // How many positions the cell returned last stands for: 1, but where another workbook cannot be
  // read, the error that it gives stands for all that are left of the sheet.
  int64_t repeats() const { return repeats_; }

  // Of the cell returned last.
  CellPosition position() const {
    return {row_, next_ ? static_cast<int>(next_ - row_cells_) - 1 : column_};
  }
  // The sheet being walked; null in another workbook.
  const Sheet* sheet() const { return sheet_; }
  // How many sheets the walk covers, whether or not they exist in this workbook.
  int sheet_count() const { return sheet_count_; }

 private:
  RangeIterator(int book, const CellRange& range) : range_(range), book_(book) {}

  void SetSheet(int index);
  void Rewind();
  // A run is cells that are neighbours in memory and in the order of the walk.
  bool NextRun();
  bool NextRunOnSheet();
  bool StartRun(int first_column, int last_column);
  const Cell* NextExternalCell();

  const Cell* next_ = nullptr;
  const Cell* end_ = nullptr;
  const Cell* row_cells_ = nullptr;
  const Sheet* sheet_ = nullptr;
  const CellSource* external_ = nullptr;
  CellRange range_;
  WalkOrder order_ = WalkOrder::RowMajor;
  int row_ = 0;
  int column_ = 0;  // Where the runs do not tell it.
  int book_ = 0;
  int sheet_index_ = 0;  // In another workbook, of `external_sheets_`.
  int last_sheet_ = 0;
  int sheet_count_ = 1;
  int64_t repeats_ = 1;
  std::vector<int> external_sheets_;
  Cell external_cell_;
};

}  // namespace qalt
