/*
 * Finds the nearest column of a row that passes a test, to the right or to the left, and clears
 * the cells' values when the row is destroyed. The four public searches share two scans that
 * exclude the starting column and stay between first_column and the end of the slots.
 */
#include "model/grid/sheet_row.h"

namespace qalt {
namespace {

bool HasValue(const Cell& cell) { return !cell.value.IsEmpty(); }

int NextColumn(const SheetRow& row, int column, bool (*wanted)(const Cell&)) {
  // The lower bound lets callers pass -1 for the whole row: with first_column 3 the scan starts at
  // 3.
  for (column = std::max<int>(column + 1, row.first_column); column < row.cells.size(); ++column) {
    if (wanted(row.cells[column])) return column;
  }
  return kColumnCount;
}

int PrevColumn(const SheetRow& row, int column, bool (*wanted)(const Cell&)) {
  for (column = std::min(column, row.cells.size()) - 1; column >= row.first_column; --column) {
    if (wanted(row.cells[column])) return column;
  }
  return -1;
}

}  // namespace

SheetRow::~SheetRow() {
  for (int column = cells.size() - 1; column >= 0; --column) cells[column].value.Clear();
}

int SheetRow::NextValueColumn(int column) const { return NextColumn(*this, column, HasValue); }
int SheetRow::PrevValueColumn(int column) const { return PrevColumn(*this, column, HasValue); }
int SheetRow::NextUsedColumn(int column) const { return NextColumn(*this, column, CellHasContent); }
int SheetRow::PrevUsedColumn(int column) const { return PrevColumn(*this, column, CellHasContent); }

}  // namespace qalt
