// The task commands that make references, and find where the data end.
#include <algorithm>

#include "tasks/commands/families.h"
#include "tasks/commands/support.h"

namespace qalt {
namespace {

using OptionalSheet = std::optional<SheetChoice<ErrorValue::Ref>>;

// An omitted sheet stays without a value, which the result functions take as the running task's
// current sheet.
std::optional<int> IndexOf(OptionalSheet sheet) {
  return sheet ? std::optional(sheet->index) : std::nullopt;
}

// The sheet is named because the active sheet need not be the task's current one.
CellValue ActiveCell() {
  return CellResult(ActiveSheet().selection.active_cell, ActiveSheet().index);
}

CellValue CellRef(ColumnNumber column, RowNumber row, OptionalSheet sheet) {
  return CellResult({.row = row.index, .column = column.index}, IndexOf(sheet));
}

CellValue CellRefR(int columns_right, int rows_down, OptionalSheet sheet) {
  CellPosition at = ActiveSheet().selection.active_cell;
  // The offsets are capped so that the additions cannot overflow. The cap hides no error: from
  // column index 0, an offset of kColumnCount already lands one past the last column, and the
  // check below refuses it. Negative offsets need no cap, as the position they are added to is not
  // negative.
  at.column += std::min(columns_right, kColumnCount);
  at.row += std::min(rows_down, kRowCount);
  return at.IsOnSheet() ? CellResult(at, IndexOf(sheet)) : CellValue::Error(ErrorValue::Val);
}

// The corners stay in the order given, by which Sel knows the cell to make active.
CellValue RangeRef(ColumnNumber column1, RowNumber row1, ColumnNumber column2, RowNumber row2,
                   OptionalSheet sheet) {
  return AreaResult({row1.index, column1.index, row2.index, column2.index}, IndexOf(sheet));
}

// The model counts rows from 0 and tasks from 1, so a last used row with index 9 is given as 10.
// With a column, only that column is searched.
int LastRow(std::optional<ColumnNumber> column) {
  const Sheet& sheet = ActiveSheet();
  return (column ? sheet.LastUsedRow(column->index) : sheet.LastUsedRow()) + 1;
}

int LastCol(std::optional<RowNumber> row) {
  const Sheet& sheet = ActiveSheet();
  return (row ? sheet.LastValueColumnInRow(row->index) : sheet.LastValueColumn()) + 1;
}

}  // namespace

void InstallReferenceTaskCommands() {
  static constexpr HandlerRow kRows[] = {
      {Function::ActiveCell, TaskCommand<ActiveCell>}, {Function::CellRef, TaskCommand<CellRef>},
      {Function::CellRefR, TaskCommand<CellRefR>},     {Function::RangeRef, TaskCommand<RangeRef>},
      {Function::LastRow, TaskCommand<LastRow>},       {Function::LastCol, TaskCommand<LastCol>},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
