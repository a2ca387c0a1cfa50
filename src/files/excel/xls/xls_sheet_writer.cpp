// Writes one worksheet of an Excel workbook.
#include "files/excel/biff_strings.h"
#include "files/excel/cell_fields.h"
#include "files/excel/export_support.h"
#include "files/excel/task_sheet.h"
#include "files/excel/xls/xls_output.h"
#include "files/excel/xls/xls_validation.h"
#include "files/save_losses.h"
#include "files/shared_fields.h"

namespace qalt {
namespace {

using biff::Type;

// ---- Cells

ByteWriter& BeginCell(Type type, CellPosition at, int xf, XlsOutput& out) {
  // Starts a record with the fields that all cell records share. The caller appends the value and
  // must call End.
  return out.Begin(type).U16(at.row).U16(at.column).U16(xf);
}

void WriteXlsLabelCell(CellPosition at, int xf, std::u16string_view text, XlsOutput& out) {
  BeginCell(Type::Label, at, xf, out);
  out.AppendString(text);
  out.End();
}

void WriteFormula(CellPosition at, int xf, const FormulaCell& formula, XlsOutput& out) {
  const Bytes tokens = out.formulas().TranslateCell(at, formula);
  ByteWriter& body = BeginCell(out.is_biff8() ? Type::Formula3 : Type::Formula, at, xf, out);
  WriteFormulaResult(formula.cached, body);
  // The options and a reserved field are written as zeros, and then the tokens follow their size.
  body.U16(0).U32(0).U16(tokens.size()).Append(tokens);
  out.End();
  // The result field of a formula has no room for text, so a text result goes into a String
  // record, which must come directly after the formula.
  if (!formula.cached.IsText()) return;
  out.Begin(Type::String);
  out.AppendString(formula.cached.GetString());
  out.End();
}

void WriteXlsCell(CellPosition at, const Cell& cell, XlsOutput& out) {
  const CellValue& value = cell.value;
  const int xf = out.CellXfIndex(cell);
  switch (value.kind) {
    case ValueKind::Formula: return WriteFormula(at, xf, *value.formula(), out);
    case ValueKind::Text:
      // Excel 95 files have no shared string table, and a text without an index in the pool cannot
      // be looked up in one. Both are written out in the cell's own record.
      if (!out.is_biff8() || value.string_index() == kNoBlob) {
        return WriteXlsLabelCell(at, xf, value.GetString(), out);
      }
      // The index in the pool is turned into the one that the string has in the saved table.
      BeginCell(Type::LabelSst, at, xf, out).U32(StringPool().SaveIndex(value.string_index()));
      break;
    case ValueKind::Empty: BeginCell(Type::Blank, at, xf, out); break;
    case ValueKind::Logical:
    case ValueKind::Error: WriteBoolErr(value, BeginCell(Type::BoolErr, at, xf, out)); break;
    // Dates land here too, since the file stores them as numbers and tells them apart by the cell
    // format.
    default: BeginCell(Type::Number, at, xf, out).F64(NumberOf(value));
  }
  out.End();
}

void WriteRow(const Sheet& sheet, int row, XlsOutput& out) {
  // The row must be one that the sheet stores, as RowAt is dereferenced without a test.
  const SheetRow& stored = *sheet.RowAt(row);
  // The end is one past the last used column: column 4 gives 5. The first column is held to that
  // end, so that a stored first column of 9 is written as 5 and the span is empty, not reversed.
  const int end_column = sheet.LastUsedColumnInRow(row) + 1;
  out.WriteWords(Type::Row, {row, std::min<int>(stored.first_column, end_column), end_column,
                             stored.height, 0, 0, RowFlags(stored), out.XfIndex(stored.format)});
}

void WriteRowsAndCells(const Sheet& sheet, XlsOutput& out) {
  constexpr size_t kRowsPerBlock = 32;
  std::vector<int> rows = RowsToWrite(sheet);
  // Rows past the last one of the dialect are dropped before the blocks are formed, and the loss
  // is noted once for the sheet.
  if (std::erase_if(rows, [&](int row) { return row >= out.row_count(); }) > 0) {
    SaveLosses::Note(SaveLosses::Kind::Cells);
  }
  // Each block has its Row records first and then the cells of those rows, as Excel lays them out.
  // 70 rows make blocks of 32, 32 and 6.
  ForEachBatch<int>(rows, kRowsPerBlock, [&](std::span<const int> block) {
    for (const int row : block) WriteRow(sheet, row, out);
    for (const int row : block) {
      ForEachCellToWrite(sheet, row,
                         [&](CellPosition at, const Cell& cell) { WriteXlsCell(at, cell, out); });
    }
  });
}

// ---- What comes before the cells

void WritePageText(Type type, std::u16string_view text, XlsOutput& out) {
  if (text.empty()) return;
  WriteShortString(out.dialect(), text, out.Begin(type));
  out.End();
}

void WritePageSetup(const PageSetup& page, XlsOutput& out) {
  WritePageText(Type::Header, page.header, out);
  WritePageText(Type::Footer, page.footer, out);
  // Counts the record type up along with the margins, which relies on the four types being
  // consecutive and in the order of page.margins. The sheet reader relies on the same.
  for (auto type = static_cast<uint16_t>(Type::LeftMargin); const double inches : page.margins) {
    out.Write(Type{type++}, inches);
  }
}

void WriteDimensions(const Sheet& sheet, XlsOutput& out) {
  // Held to the rows of the dialect, so that the size agrees with the rows that WriteRowsAndCells
  // keeps.
  const int end_row = std::min(sheet.LastUsedRow() + 1, out.row_count());
  ByteWriter& body = out.Begin(Type::Dimensions);
  // Row numbers take 32 bits here in BIFF8 and 16 in Excel 95. Both ends are one past the last
  // used line.
  out.is_biff8() ? body.U32(0).U32(end_row) : body.U16(0).U16(end_row);
  body.U16(0).U16(sheet.LastValueColumn() + 1).U16(0);
  out.End();
}

void WriteSheetStart(const Sheet& sheet, XlsOutput& out) {
  constexpr int kAutomatic = 1;
  constexpr int kCountry = 42;
  constexpr int kDefaultWidthInDigits = 8;

  out.WriteBof(biff::Substream::Worksheet);
  out.WriteWords(Type::CalcMode, {kAutomatic});
  const PerAxis<int> depth{sheet.RowOutlineDepth(), sheet.ColumnOutlineDepth()};
  // Written only if some rows or columns are grouped.
  if (depth != PerAxis<int>{}) out.WriteWords(Type::Guts, {0, 0, depth.rows, depth.columns});
  out.WriteWords(Type::DefaultRowHeight, {0, sheet.default_row_height});
  if (!out.is_biff8()) out.WriteWords(Type::Country, {kCountry, kCountry});
  WritePageSetup(sheet.page_setup, out);
  if (sheet.is_protected) out.WriteWords(Type::Protect, {1});
  // In Excel 95 this list belongs to each sheet, and has to come before the formulas that refer to
  // it.
  if (!out.is_biff8()) out.WriteOldExternSheets();
  out.WriteWords(Type::DefColWidth, {kDefaultWidthInDigits});
  // Goes from one run of equal columns to the next, and ends when no run is left after the last
  // one.
  for (auto run = sheet.columns.NextRun(0); run; run = sheet.columns.NextRun(run->last + 1)) {
    // XfIndex takes a negative format as 0, so columns without a format of their own get a valid
    // index.
    out.WriteWords(Type::ColInfo, {run->first, run->last, run->info.width,
                                   out.XfIndex(run->info.format), run->info.flags, 0});
  }
  WriteDimensions(sheet, out);
}

// ---- What comes after them

void WriteWindow(const Sheet& sheet, bool frozen, XlsOutput& out) {
  constexpr uint16_t kDefaultGridColorAndOutline = 0x00A0;
  constexpr size_t kZoomFieldsSize = 8;
  int options = kDefaultGridColorAndOutline;
  if (sheet.show_gridlines) options |= biff::kShowsGridLines;
  if (sheet.show_headers) options |= biff::kShowsHeaders;
  if (sheet.show_zero_values) options |= biff::kShowsZeros;
  // Compares addresses, so the sheet passed in must be the workbook's own object and not a copy.
  // The plain sheet written for the tasks is therefore never marked as selected.
  if (&sheet == &out.workbook().active_sheet()) options |= biff::kSelected | biff::kShown;
  if (frozen) options |= biff::kFrozen | biff::kFrozenWithoutSplit;

  ByteWriter& body = out.Begin(Type::Window2).U16(options);
  for (const Axis axis : kBothAxes) {
    const AxisView& view = sheet.view[axis];
    // A frozen axis gives its first frozen line as the corner, since the reader counts the frozen
    // lines from there.
    body.U16(view.frozen ? view.first_frozen : view.first_scrolling);
  }
  body.U32(kAutomaticColor).Zeros(out.is_biff8() ? kZoomFieldsSize : 0);
  out.End();
}

void WriteSelection(const Selection& selection, XlsOutput& out) {
  constexpr uint8_t kUpperLeftPane = 3;
  const CellRange& range = selection.range;
  ByteWriter& body = out.Begin(Type::Selection).U8(kUpperLeftPane);
  // The last word is the number of areas. The area that follows has 16 bits for each row and 8 for
  // each column.
  body.U16(selection.active_cell.row).U16(selection.active_cell.column).U16(0).U16(1);
  body.U16(range.first_row).U16(range.last_row).U8(range.first_column).U8(range.last_column);
  out.End();
}

void WriteSheetEnd(const Sheet& sheet, XlsOutput& out) {
  // An area takes 8 bytes, so 1000 of them and their count make 8002, which stays below the 8224
  // bytes that a BIFF8 record can hold.
  constexpr size_t kMergedAreasPerRecord = 1000;
  const FrozenPanes panes(sheet);
  WriteWindow(sheet, panes.any(), out);
  WriteSelection(sheet.selection, out);
  if (out.is_biff8()) WriteValidations(sheet.validations, out);
  out.WriteWords(Type::Scl, {sheet.zoom, kNormalZoom});
  if (panes.any()) {
    const auto [row, column] = panes.first_unfrozen;
    // The first two words count the frozen columns and rows. With row 2 as the first frozen and
    // row 5 as the first unfrozen, 3 rows are written, which the reader turns back into rows 2 to
    // 4.
    out.WriteWords(Type::Pane, {column - panes.first_frozen.column, row - panes.first_frozen.row,
                                row, column, panes.active_pane()});
  }
  if (out.is_biff8()) {
    ForEachBatch<CellRange>(sheet.merged_areas, kMergedAreasPerRecord, [&](auto areas) {
      PutAreas(out.Begin(Type::MergedCells), areas);
      out.End();
    });
  }
  out.Write(Type::Eof);
}

}  // namespace

void WriteXlsSheet(const Sheet& sheet, XlsOutput& out) {
  // Excel 95 has no place for some parts of a sheet, so their loss is noted before anything is
  // written.
  if (!out.is_biff8()) NoteSheetPartsLeftOut(sheet, /*keeps_outlines=*/true);
  WriteSheetStart(sheet, out);
  WriteRowsAndCells(sheet, out);
  WriteSheetEnd(sheet, out);
}

void WriteXlsTaskSheet(XlsOutput& out) {
  // An empty sheet supplies the settings around the cells, so that this sheet has the same frame
  // of records as any other.
  const Sheet plain;
  WriteSheetStart(plain, out);
  ForEachTaskDataCell(out.workbook().tasks, u"..", [&](CellPosition at, std::u16string_view text) {
    // The texts are written as labels in either dialect, so they need no entry in the shared
    // string table.
    WriteXlsLabelCell(at, 0, text, out);
  });
  WriteSheetEnd(plain, out);
}

}  // namespace qalt
