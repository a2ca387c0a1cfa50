/*
 * Turns the selection into a block of data: a single cell grows to the region around it, and a
 * larger range is cut off at the last used row.
 */
#include "commands/data_region.h"

#include "model/workbook.h"

namespace qalt {

std::optional<CellRange> GetDataRegion() {
  const Sheet& sheet = ActiveSheet();
  CellRange range = sheet.selection.range;
  if (range.IsSingleCell()) return sheet.GetCurrentRegion(sheet.selection.active_cell);
  range.last_row = std::min(range.last_row, sheet.LastUsedRow());
  // A selection wholly below the data now ends above its first row, so the range has to be checked
  // again.
  return range.IsOnSheet() ? std::optional(range) : std::nullopt;
}

}  // namespace qalt
