/*
 * Turns one SheetExtract into records, from SheetStart through columns, rows, merged areas and
 * validation rules. View, page setup, visibility, default row height and filter are added only
 * when a whole sheet is written. Columns, rows and areas are counted from the first cell of the
 * range, and formats, strings and code are renumbered through SaveIndices, so a block can be read
 * without knowing where it stood.
 */
#include "files/native/sheet_writer.h"

#include <algorithm>

#include "files/native/record_bodies.h"
#include "model/user_interface.h"

namespace qalt::native {
namespace {

// As one of the kinds that a file can hold.
CellValue SavedValue(const CellValue& value) {
  // Integers become floating-point numbers, and pooled text gets the index that its string has in
  // the file. A kind that is not listed here is saved as ErrorValue::Val.
  switch (value.kind) {
    case ValueKind::Empty:
    case ValueKind::Logical:
    case ValueKind::Error:
    case ValueKind::Number:
    case ValueKind::DateTime: return value;
    case ValueKind::Integer: return CellValue::Number(value.integer());
    case ValueKind::Text:
      if (value.string_index() == kNoBlob) return value;
      return CellValue::PooledText(StringPool().SaveIndex(value.string_index()));
    default: return CellValue::Error(ErrorValue::Val);
  }
}

class SheetWriter {
 public:
  SheetWriter(const SheetExtract& extract, const SaveIndices& indices, RecordWriter& out)
      : extract_(extract),
        sheet_(extract.sheet()),
        range_(extract.range()),
        indices_(indices),
        out_(out) {}

  void Write() {
    out_.Write(RecordType::SheetStart);
    if (!extract_.is_selection()) {
      WriteView();
      WritePageSetup();
      out_.Write(RecordType::Visibility, out_.Body().U32(static_cast<uint32_t>(sheet_.visibility)));
      WriteDefaultRowHeight();
    }
    WriteColumns();
    WriteRows();
    WriteMergedAreas();
    WriteRules();
    if (!extract_.is_selection() && sheet_.auto_filter.on) WriteFilter();
  }

 private:
  void WriteView() {
    ByteWriter& body =
        out_.Body().U16(sheet_.view.rows.first_scrolling).U16(sheet_.view.columns.first_scrolling);
    out_.Write(RecordType::Selection, PutCorners(body, sheet_.selection.range));
    // While the sheet is at the full-screen zoom, the zoom it will go back to is saved in its
    // place.
    const int zoom = sheet_.zoom == Ui().FullScreenZoom() ? sheet_.zoom_to_restore : sheet_.zoom;
    out_.Write(RecordType::View, PutView(out_.Body(), sheet_, zoom));
    if (sheet_.is_protected) out_.Write(RecordType::SheetProtection, out_.Body().U16(1));
  }

  void WritePageSetup() {
    const PageSetup& setup = sheet_.page_setup;
    const auto write_text = [&](RecordType type, std::u16string_view text) {
      if (!text.empty()) out_.Write(type, out_.Body().U32(text.size()).Utf16(text));
    };
    write_text(RecordType::PageHeader, setup.header);
    write_text(RecordType::PageFooter, setup.footer);
    // The margins are told apart only by record type. The types must therefore follow LeftMargin
    // without a gap, in the order of setup.margins.
    auto type = static_cast<uint16_t>(RecordType::LeftMargin);
    for (const double margin : setup.margins)
      out_.Write(RecordType{type++}, out_.Body().F64(margin));
    out_.Write(RecordType::PageSetup, out_.Body().Put(setup.words));
  }

  void WriteDefaultRowHeight() {
    if (sheet_.default_row_height == kDefaultRowHeight) return;
    out_.Write(RecordType::DefaultRowHeight,
               out_.Body().U16(sheet_.default_row_height).U16(sheet_.default_row_height_is_custom));
  }

  void WriteColumns() {
    for (ColumnRun run : extract_.ColumnRuns()) {
      // The run is a copy, so the shift leaves the sheet alone. With a range that starts at column
      // 3, a run from 4 to 6 is written as 1 to 3.
      run.first -= range_.first_column;
      run.last -= range_.first_column;
      run.info.format = indices_.cell_formats[run.info.format];
      out_.Write(RecordType::ColumnRun, PutColumnRun(out_.Body(), run));
    }
  }

  void WriteRows() {
    // One object serves all rows: its cells are cleared and its other fields set anew for each, so
    // nothing carries over from the row before.
    SavedRow saved;
    for (const auto& [row, first_column, end_column] : extract_.rows()) {
      saved.row = row - range_.first_row;
      saved.first_column = first_column - range_.first_column;
      // Heights belong to whole rows. A block of cells writes kNoHeight and so says nothing about
      // them.
      saved.height = range_.IsWholeRows() ? sheet_.RowHeightTwips(row) : SavedRow::kNoHeight;
      saved.format = indices_.cell_formats[sheet_.RowStyle(row)];
      saved.flags = sheet_.HasRow(row) ? sheet_.RowAt(row)->flags : 0;
      // The stored flags may not agree with the format that is written. This bit is set from the
      // saved index, on for any index above 0.
      SheetRow::kFormatted.Set(saved.flags, saved.format > 0);
      saved.cells.clear();
      for (int column = first_column; column < end_column; ++column) {
        saved.cells.push_back(SavedCell(extract_.CellAt({row, column})));
      }
      out_.Write(RecordType::Row, PutRow(out_.Body(), saved));
    }
  }

  SavedRow::Cell SavedCell(const Cell& cell) const {
    // A formula's cell saves its current result and, below, the index of its code. A cell without
    // a format keeps the default of SavedRow::Cell.
    SavedRow::Cell saved{SavedValue(cell.value.Result())};
    if (cell.format != kNoFormat) saved.format = indices_.cell_formats[cell.format];
    if (cell.value.IsFormula() && cell.value.formula()->code != kNoBlob) {
      saved.code = CodePool().SaveIndex(cell.value.formula()->code);
    }
    return saved;
  }

  std::vector<CellRange> FromFirstCell(std::vector<CellRange> areas) const {
    // The list is taken by value, so the areas in the extract stay as they are. With a range that
    // starts at row 4, column 2, an area over rows 5 to 6 and columns 2 to 3 becomes rows 1 to 2
    // and columns 0 to 1.
    for (CellRange& area : areas) area = area.Shifted(-range_.first_row, -range_.first_column);
    return areas;
  }

  void WriteMergedAreas() {
    // Any number of merged areas may come, so they are split into records of at most
    // kMaxAreasPerRecord.
    ForEachBatch<CellRange>(
        FromFirstCell(extract_.MergedAreas()), kMaxAreasPerRecord,
        [&](auto areas) { out_.Write(RecordType::MergedAreas, PutAreas(out_.Body(), areas)); });
  }

  void WriteRules() {
    for (const auto& [rule, areas] : extract_.rules()) {
      const SavedFormulas formulas{indices_.SavedTokens(rule->formula1),
                                   indices_.SavedTokens(rule->formula2)};
      // No batches are needed here, as the extract grouped the areas under the same limit. A rule
      // with several groups gets a record for each, and their order must stay, because the later
      // of two overlapping areas holds.
      out_.Write(RecordType::Validation,
                 PutRule(out_.Body(), *rule, formulas, FromFirstCell(areas)));
    }
  }

  void WriteFilter() {
    const AutoFilter& filter = sheet_.auto_filter;
    if (!filter.range.IsOnSheet()) return;
    out_.Write(RecordType::FilterRange, PutCorners(out_.Body(), filter.range));
    // Criteria beyond the width of the range are not written: five criteria over three columns
    // give three records. Columns are the sheet's own here, since a filter is only saved with a
    // whole sheet, so a range from column 2 gives 2, 3 and 4.
    for (int index = 0; index < std::min(filter.criteria.size(), filter.range.width()); ++index) {
      ByteWriter& body = out_.Body().U32(filter.range.first_column + index);
      out_.Write(RecordType::FilterCriterion, PutCriterion(body, filter.criteria[index]));
    }
  }

  const SheetExtract& extract_;
  const Sheet& sheet_;
  const CellRange& range_;
  const SaveIndices& indices_;
  RecordWriter& out_;
};

}  // namespace

void WriteNativeSheet(const SheetExtract& extract, const SaveIndices& indices, RecordWriter& out) {
  SheetWriter(extract, indices, out).Write();
}

}  // namespace qalt::native
