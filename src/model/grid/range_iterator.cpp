/*
 * Walks an area forwards or backwards, skipping what does not exist. In this workbook the walk
 * goes by runs: NextRun finds the next stretch of cells in memory, and the stepping methods use it
 * up between `next_` and `end_`. Another workbook has no such cells, so NextExternalCell steps by
 * position and builds each one in `external_cell_`. SetSheet chooses between the two by filling
 * either `sheet_` or `external_`, and Rewind puts the walk just before the first position.
 */
#include "model/grid/range_iterator.h"

#include "model/workbook.h"

namespace qalt {

RangeIterator::RangeIterator(const Sheet& sheet, const CellRange& range, WalkOrder order)
    : sheet_(&sheet), range_(range), order_(order) {
  Rewind();
}

RangeIterator RangeIterator::InitFromArea3D(const ReferenceArea& reference) {
  RangeIterator cells(reference.book, reference.range);
  Workbook& workbook = CurrentWorkbook();
  if (reference.book != 0) {
    // Another file's sheets are numbered in the order formulas named them, not in its own.
    if (workbook.external_books.HasIndex(reference.book)) {
      cells.external_sheets_ = workbook.external_books[reference.book]->SpanSheets(
          reference.first_sheet, reference.last_sheet);
    }
    cells.sheet_count_ = static_cast<int>(cells.external_sheets_.size());
    // With no sheets this is -1 and `external_` stays null, so the walk ends at once.
    cells.last_sheet_ = cells.sheet_count_ - 1;
    if (cells.sheet_count_ > 0) cells.SetSheet(0);
    return cells;
  }
  // Counted before the check, so the count holds even when the sheets do not exist. The two may
  // come in either order.
  cells.sheet_count_ = std::abs(reference.last_sheet - reference.first_sheet) + 1;
  if (workbook.IsAreaSheetValid(reference)) {
    cells.last_sheet_ = std::max(reference.first_sheet, reference.last_sheet);
    cells.SetSheet(std::min(reference.first_sheet, reference.last_sheet));
  }
  return cells;
}

void RangeIterator::SetSheet(int index) {
  sheet_index_ = index;
  if (book_ == 0) {
    sheet_ = CurrentWorkbook().SheetAt(index);
  } else {
    external_ = CurrentWorkbook().GetBookSheet(book_, external_sheets_[index]);
  }
  // Must follow the choice above, because Rewind looks at `external_`.
  Rewind();
}

void RangeIterator::Rewind() {
  next_ = end_ = nullptr;
  // One row early, since the run search moves down before it reads.
  row_ = range_.first_row - 1;
  // In another workbook, standing at the end of the row above makes the first step land on the
  // first column of the first row.
  column_ = external_ ? range_.last_column : range_.first_column;
}

bool RangeIterator::StartRun(int first_column, int last_column) {
  const SheetRow* row = sheet_->RowAt(row_);
  if (!row) return false;
  // Cells are indexed by column, and those before the row's first column or past its array are
  // left out.
  const int begin = std::max<int>(first_column, row->first_column);
  const int end = std::min(last_column + 1, row->cells.size());
  if (begin >= end) return false;
  row_cells_ = row->cells.begin();
  next_ = row_cells_ + begin;
  end_ = row_cells_ + end;
  return true;
}

bool RangeIterator::NextRunOnSheet() {
  const int last_row = std::min(range_.last_row, sheet_->LastRowIndex());
  if (order_ == WalkOrder::RowMajor) {
    while (row_ < last_row) {
      ++row_;
      if (StartRun(range_.first_column, range_.last_column)) return true;
    }
    return false;
  }
  // Down a column, cells are not neighbours in memory, so each run is a single cell.
  for (; column_ <= range_.last_column; ++column_, row_ = range_.first_row - 1) {
    while (row_ < last_row) {
      ++row_;
      if (StartRun(column_, column_)) return true;
    }
  }
  return false;
}

bool RangeIterator::NextRun() {
  // Null for another workbook or an invalid area; NextCell and NextCells then turn to
  // NextExternalCell.
  if (!sheet_) return false;
  while (!NextRunOnSheet()) {
    if (sheet_index_ >= last_sheet_) return false;
    SetSheet(sheet_index_ + 1);
  }
  return true;
}

const Cell* RangeIterator::NextExternalCell() {
  if (!external_) return nullptr;
  repeats_ = 1;
  for (;;) {
    std::optional<CellPosition> next;
    if (position() != range_.last()) {
      next = column_ < range_.last_column ? CellPosition{row_, column_ + 1}
                                          : CellPosition{row_ + 1, range_.first_column};
      if (const std::optional<ErrorValue> error = external_->ErrorEverywhere()) {
        // Counts the positions from `next` to the end of the area. In 3 rows of 4 columns,
        // starting at row 1, column 2 (from 0), that is 1 * 4 + 3 - 2 + 1 = 6.
        repeats_ = int64_t{range_.last_row - next->row} * range_.width() + range_.last_column -
                   next->column + 1;
        // Standing on the last position makes the next call go on to the next sheet.
        row_ = range_.last_row;
        column_ = range_.last_column;
        external_cell_.value = CellValue::Error(*error);
        return &external_cell_;
      }
      next = external_->NextValuePosition(*next, range_);
    }
    if (next) {
      row_ = next->row;
      column_ = next->column;
      break;
    }
    if (sheet_index_ >= last_sheet_) return nullptr;
    SetSheet(sheet_index_ + 1);
  }
  // The one cell is reused, so the next step overwrites what the caller was given.
  external_cell_.value = external_->GetCellValue(position());
  return &external_cell_;
}

const Cell* RangeIterator::NextUsedCell() {
  do {
    while (next_ != end_) {
      const Cell* cell = next_++;
      if (CellHasContent(*cell)) return cell;
    }
  } while (NextRun());
  return nullptr;
}

const Cell* RangeIterator::PrevUsedCell() {
  // `column_` is the bound to search left of, so each new row starts one past the last column.
  for (; row_ >= range_.first_row; --row_, column_ = range_.last_column + 1) {
    const SheetRow* row = sheet_->RowAt(row_);
    if (!row) continue;
    column_ = row->PrevUsedColumn(column_);
    if (column_ >= range_.first_column) return &row->cells[column_];
  }
  return nullptr;
}

void RangeIterator::SeekBefore(CellPosition at) {
  Rewind();
  if (order_ == WalkOrder::ColumnMajor) {
    if (at.column < range_.first_column) return;
    column_ = at.column;
    // The search moves down first, so it starts one row above the wanted cell.
    row_ = std::max(row_, at.row - 1);
  } else if (at.row >= range_.first_row) {
    row_ = at.row;
    if (row_ <= range_.last_row) {
      // If this row has no cells there, the next step goes on with the row below.
      StartRun(std::max(at.column, range_.first_column), range_.last_column);
    }
  }
}

void RangeIterator::SeekAfter(CellPosition at) {
  Rewind();
  row_ = std::min(at.row, range_.last_row);
  // A position below the area starts past the end of its last row. With rows 0 to 9 and columns 0
  // to 3, row 12 gives row 9, column 4.
  column_ = (row_ == at.row ? std::min(at.column, range_.last_column) : range_.last_column) + 1;
}

}  // namespace qalt
