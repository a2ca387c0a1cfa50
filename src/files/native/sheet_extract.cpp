/*
 * Settles once which range of the sheet is written, then lists the rows and cells within it. The
 * constructor takes the selection, or the whole sheet without one, and builds the validation
 * groups and the row list; column runs and merged areas are gathered on each call. The sheet is
 * held by reference and must outlive the extract.
 */
#include "files/native/sheet_extract.h"

#include <algorithm>
#include <iterator>

#include "files/native/records.h"

namespace qalt::native {

SheetExtract::SheetExtract(const Sheet& sheet, const std::optional<CellRange>& selection)
    : sheet_(sheet),
      range_(selection.value_or(CellRange::WholeSheet())),
      is_selection_(selection.has_value()),
      with_line_formats_(!range_.IsWholeRows() && !range_.IsWholeColumns()),
      rules_(GroupAreasByRule(sheet.validations, range_, kMaxAreasPerRecord)) {
  ListRows();
}

std::vector<ColumnRun> SheetExtract::ColumnRuns() const {
  std::vector<ColumnRun> runs;
  if (!range_.IsWholeColumns()) return runs;
  for (auto run = sheet_.columns.NextRun(range_.first_column);
       run && run->first <= range_.last_column; run = sheet_.columns.NextRun(run->last + 1)) {
    runs.push_back(*run);
  }
  return runs;
}

std::vector<CellRange> SheetExtract::MergedAreas() const {
  std::vector<CellRange> areas;
  // A merged area that reaches out of the range is left out whole, not cut.
  std::ranges::copy_if(sheet_.merged_areas, std::back_inserter(areas), [&](const CellRange& area) {
    return area.IsOnSheet() && area.IsInside(range_);
  });
  return areas;
}

// -1 when the columns need no cells to carry their formats.
int SheetExtract::LastFormattedColumn() const {
  if (range_.SpansWholeSheet()) return -1;
  for (int column = range_.last_column; column >= range_.first_column; --column) {
    if (sheet_.columns.Style(column) > 0) return column;
  }
  return -1;
}

bool SheetExtract::HasOwnSettings(const SheetRow& row) const {
  return row.height != sheet_.default_row_height || row.format > 0 || row.flags != 0;
}

void SheetExtract::ListRows() {
  const int last_formatted = LastFormattedColumn();
  const bool every_row = last_formatted >= 0;
  // A formatted column needs a cell in each row of the range, stored or not. Whole columns stop at
  // the last stored row, as their runs carry the formats further down.
  const int last_row = every_row && !range_.IsWholeColumns()
                           ? range_.last_row
                           : std::min(range_.last_row, sheet_.LastRowIndex());
  for (int row = range_.first_row; row <= last_row; ++row) {
    const SheetRow* stored = sheet_.RowAt(row);
    const int last_used = sheet_.LastUsedColumnInRow(row);
    if (!every_row && last_used < 0 && !(stored && HasOwnSettings(*stored))) continue;

    const int first =
        is_selection_ || last_used < 0 ? range_.first_column : stored->NextUsedColumn(-1);
    const int last = std::max(std::min(last_used, range_.last_column), last_formatted);
    // For columns 2 to 5 with cells used up to 3, the span is 2 to 4. With cells used only up to 0
    // it is 2 to 2, a row without cells.
    rows_.push_back({row, first, std::max(first, last + 1)});
  }
}

}  // namespace qalt::native
