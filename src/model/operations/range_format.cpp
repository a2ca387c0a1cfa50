// Finds the attributes that a whole range has in common.
#include <algorithm>
#include <vector>

#include "model/operations/stored_cells.h"
#include "model/workbook.h"

namespace qalt {

// Starts from the format at `at` with all flags set, and then takes away the flags in which the
// range differs. An attribute of the result counts only while its flag is still set.
PartialFormat Sheet::GetRangeFormat(CellPosition at, const CellRange& range) const {
  const Workbook& book = CurrentWorkbook();
  const int style = GetCellValueAndStyle(at).format;
  PartialFormat common{.format = book.cell_formats[style], .font = book.FontOfStyle(style)};
  common.format_mask.SetAll();
  common.font_mask.SetAll();

  // A merged area that fills the range makes it merged; one that covers just a part leaves the
  // attribute undecided.
  if (const std::optional<CellRange> merged = merged_areas.FindWithin(range)) {
    if (*merged == range) {
      common.format.SetMerge(true);
    } else {
      common.format_mask.Set(FormatFlag::Merge, false);
    }
  }
  CollectRangeFormat(range, common);
  return common;
}

void Sheet::CollectRangeFormat(const CellRange& range, PartialFormat& common) const {
  const Workbook& book = CurrentWorkbook();
  // A style is compared once, however many cells show it.
  std::vector<bool> seen(book.cell_formats.size());
  const auto compare = [&](int style) {
    // The index test must come first, as `seen` has no entry for a style outside the table.
    if (!book.cell_formats.HasIndex(style) || seen[style]) return;
    seen[style] = true;
    common.format.ClearDifferingFlags(book.cell_formats[style], common.format_mask);
    common.font.ClearDifferingFlags(book.FontOfStyle(style), common.font_mask);
  };

  int first_bare_column = kColumnCount;  // From here on, some row shows the columns' formats.
  int stored_rows = 0;
  ForEachStoredRow(*this, range, [&](int row, const SheetRow& stored) {
    ++stored_rows;
    int column = range.first_column;
    // The slots are compared cell by cell. Beyond them the row shows a single format if it has
    // one, and otherwise those of the columns.
    for (; column <= std::min(range.last_column, stored.cells.size() - 1); ++column) {
      compare(GetCellValueAndStyle({row, column}).format);
    }
    if (column > range.last_column) return;
    if (stored.format > 0) {
      compare(stored.format);
    } else {
      // With columns 2 to 8 and a row of 5 slots without a format, the loop stops at 5, so the
      // formats of columns 5 to 8 count.
      first_bare_column = std::min(first_bare_column, column);
    }
  });
  // A row without a record shows the columns' formats over its whole width, so one such row brings
  // in all the columns of the range.
  if (stored_rows < range.height()) first_bare_column = range.first_column;
  for (int column = first_bare_column; column <= range.last_column; ++column) {
    compare(columns.Style(column));
  }
}

// A mixed selection has lost the flag and gives false, just like one without any bold text.
bool Sheet::SelectionIsBold() const {
  const PartialFormat common = GetSelectionFormat();
  return common.font_mask.Has(FontFlag::Bold) && common.font.bold();
}

bool Sheet::SelectionIsItalic() const {
  const PartialFormat common = GetSelectionFormat();
  return common.font_mask.Has(FontFlag::Italic) && common.font.italic();
}

// Any kind of underline counts, but the selection has to agree on it: two different kinds clear
// the flag and give false.
bool Sheet::SelectionIsUnderlined() const {
  const PartialFormat common = GetSelectionFormat();
  return common.font_mask.Has(FontFlag::Underline) && common.font.underline != 0;
}

// Where the alignments differ the answer is false for each of them.
bool Sheet::SelectionHasAlignment(HorizontalAlign alignment) const {
  const PartialFormat common = GetSelectionFormat();
  return common.format_mask.Has(FormatFlag::HorizontalAlign) &&
         common.format.horizontal_align() == alignment;
}

}  // namespace qalt
