// Merges a partial format into everything that shows in a range.
#include <algorithm>
#include <unordered_map>

#include "model/operations/stored_cells.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// The font of the style, with the change merged in.
int InternFontForStyle(int style, const PartialFormat& change) {
  // ApplyMasked works on a copy of the style's font. When it reports no change, the style's
  // existing font index serves and the font table is not searched.
  Workbook& book = CurrentWorkbook();
  FontRecord font = book.FontOfStyle(style);
  return font.ApplyMasked(change.font, change.font_mask) ? book.fonts.FindOrAdd(font)
                                                         : book.cell_formats[style].font();
}

// The tests are independent, so a corner cell gets two borders and a range of one cell gets all
// four.
void AddRangeEdgeBorders(CellFormat& format, const CellRange& range, CellPosition at) {
  if (at.column == range.first_column) {
    format.SetLeftBorderStyle(kThinLine).SetLeftBorderColor(kAutomaticColor);
  }
  if (at.column == range.last_column) {
    format.SetRightBorderStyle(kThinLine).SetRightBorderColor(kAutomaticColor);
  }
  if (at.row == range.first_row) {
    format.SetTopBorderStyle(kThinLine).SetTopBorderColor(kAutomaticColor);
  }
  if (at.row == range.last_row) {
    format.SetBottomBorderStyle(kThinLine).SetBottomBorderColor(kAutomaticColor);
  }
}

// Merges the change in order of inheritance: columns first, then row records, then the cells that
// would otherwise show something else. Running out of memory ends the work early, with the lines
// done so far left formatted.
class FormatApplier {
 public:
  FormatApplier(Sheet& sheet, const CellRange& range, const PartialFormat& change)
      : sheet_(sheet), range_(range), change_(change) {}

  void Apply() {
    // In whole columns a row without a record is skipped below, so dropping the blank records
    // first spares their cells.
    sheet_.DropBlankRows(range_.first_row, range_.last_row);
    if (range_.IsWholeColumns()) FormatColumns();
    // Read after FormatColumns, so that columns which have just received a format count too.
    const std::vector<int> formatted = FormattedColumns(sheet_, range_);
    last_formatted_column_ = formatted.empty() ? -1 : formatted.back();

    for (int row = range_.first_row; row <= range_.last_row; ++row) {
      if (ErrorStatus::IsOutOfMemory()) return;
      if (range_.IsWholeColumns() && !sheet_.HasRow(row)) continue;  // It shows the columns'.
      if (range_.IsWholeRows()) {
        FormatWholeRow(row);
      } else {
        FormatCells(row, range_.last_column, sheet_.RowStyle(row));
      }
    }
  }

 private:
  // A range holds few distinct styles, so each is merged once.
  int Merged(int style) {
    const auto [entry, is_new] = merged_.try_emplace(style);
    if (is_new) entry->second = formats_.FindOrAdd(MergedFormat(style));
    return entry->second;
  }

  // Cells on the range's edge get borders that depend on their position, so their result bypasses
  // the cache that Merged keeps by style.
  int MergedForCell(int style, CellPosition at) {
    if (!change_.format_mask.Has(FormatFlag::Outline) || !RangeEdgeContains(range_, at)) {
      return Merged(style);
    }
    CellFormat format = MergedFormat(style);
    AddRangeEdgeBorders(format, range_, at);
    return formats_.FindOrAdd(format);
  }

  CellFormat MergedFormat(int style) const {
    CellFormat source = change_.format;
    // A format refers to its font by index, and copying the change's index would replace the whole
    // font. So the font is merged attribute by attribute for this style first.
    if (change_.format_mask.Has(FormatFlag::Font)) {
      source.SetFont(InternFontForStyle(style, change_));
    }
    CellFormat format = formats_[style];
    format.ApplyMasked(source, change_.format_mask);
    return format;
  }

  void FormatColumns() {
    for (int column = range_.first_column; column <= range_.last_column; ++column) {
      const int style = Merged(sheet_.columns.Style(column));
      if (ErrorStatus::IsOutOfMemory()) return;
      sheet_.columns.SetStyle(column, column, style);
    }
  }

  void FormatWholeRow(int row) {
    RowRecord record = RowRecord::Of(sheet_, row);
    const int old_style = record.format;
    // Over the whole sheet, a row without a format can stay so, because its columns already carry
    // the change.
    if (old_style != 0 || !range_.SpansWholeSheet()) {
      record.format = Merged(old_style);
      if (ErrorStatus::IsOutOfMemory()) return;
      record.StoreIn(sheet_, row);
    }
    int last_cell = sheet_.RowCellCount(row) - 1;
    while (last_cell >= 0 && !IsCellSet(sheet_.GetCell({row, last_cell}))) --last_cell;
    // Unless the row has a format, cells without one follow their columns, which are done.
    const bool follows_columns = range_.SpansWholeSheet() && record.format == 0 && old_style == 0;
    // A row that receives a format hides those of its columns. Cells as far as the last formatted
    // column are therefore visited even where none is stored, so that they can keep their column's
    // attributes.
    FormatCells(row, follows_columns ? last_cell : std::max(last_cell, last_formatted_column_),
                old_style);
  }

  // Each cell starts from the style that it showed before its row changed.
  void FormatCells(int row, int last_column, int old_row_style) {
    for (int column = range_.first_column; column <= last_column; ++column) {
      const CellPosition at{row, column};
      const int own = sheet_.GetCell(at).format;
      // The row's old style is passed in because the record may already hold the new one. Starting
      // from that would lose the column's format: if the row had none and the column has style 4,
      // the merge must start from 4.
      const int inherited = old_row_style > 0 ? old_row_style : sheet_.columns.Style(column);
      const int style = sheet_.OwnStyleToShow(at, MergedForCell(own >= 0 ? own : inherited, at));
      if (ErrorStatus::IsOutOfMemory()) return;
      // Nothing is written where the cell already stores or inherits the wanted style, which
      // avoids creating cells for nothing.
      if (style == (own >= 0 ? own : sheet_.InheritedStyleIndex(at))) continue;
      if (Cell* cell = sheet_.GetOrCreateCell(at)) cell->format = style;
    }
  }

  Sheet& sheet_;
  const CellRange range_;
  const PartialFormat& change_;
  CellFormatTable& formats_ = CurrentWorkbook().cell_formats;
  std::unordered_map<int, int> merged_;
  int last_formatted_column_ = -1;
};

}  // namespace

void Sheet::ApplyFormatToRange(const CellRange& range, const PartialFormat& change) {
  FormatApplier(*this, range, change).Apply();
}

}  // namespace qalt
