/*
 * Treats a cell's locked format as binding only while the workbook or the active sheet is
 * protected.
 */
#include "model/rules/protection.h"

#include "model/workbook.h"

namespace qalt {

bool IsWorkbookOrSheetProtected() {
  return CurrentWorkbook().is_protected || ActiveSheet().is_protected;
}

bool RangeHasLockedCell(const CellRange& range) {
  if (!IsWorkbookOrSheetProtected()) return false;
  // Answers without a scan, even if no cell there is locked.
  if (range.IsWholeColumns()) return true;
  for (int row = range.first_row; row <= range.last_row; ++row) {
    for (int column = range.first_column; column <= range.last_column; ++column) {
      if (ActiveSheet().IsCellLocked({row, column})) return true;
    }
  }
  return false;
}

}  // namespace qalt
