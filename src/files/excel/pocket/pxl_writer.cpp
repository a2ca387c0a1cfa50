// Writes a Pocket Excel workbook.
#include <limits>

#include "files/excel/biff_strings.h"
#include "files/excel/cell_fields.h"
#include "files/excel/export_support.h"
#include "files/excel/formulas/ptg_writer.h"
#include "files/excel/pocket/pxl_records.h"
#include "files/excel/pxl_format.h"
#include "files/excel/task_sheet.h"
#include "files/save_losses.h"

namespace qalt {
namespace {

using pxl::Id;

// Writes the globals, then one substream per sheet. Nearly all records are built in the one buffer
// body_: Body() empties it and starts a record, while plain body_ continues the record begun. A
// record must therefore be emitted before the next Body() call.
class PxlWriter {
 public:
  PxlWriter(const Workbook& workbook, Stream& stream)
      : workbook_(workbook), stream_(stream), date_copies_(workbook) {}

  // The substreams follow the order of the BoundSheet records in WriteGlobals. The task sheet
  // comes last in both places, under the same condition.
  void Write() {
    WriteGlobals();
    for (const auto& sheet : workbook_.sheets) WritePxlSheet(*sheet);
    if (!workbook_.tasks.HasWorkbookTasks()) return;
    WriteBof(biff::Substream::Worksheet);
    ForEachTaskDataCell(workbook_.tasks, u"", [&](CellPosition at, std::u16string_view text) {
      WritePxlLabel(at, 0, text);
    });
    // A default sheet supplies the window and selection settings, so that the task sheet closes
    // with the same kinds of records as the others.
    WriteSheetEnd(Sheet());
  }

 private:
  ByteWriter& Body() { return body_.Clear(); }
  // The five bytes that begin each cell record: row, column and XF index.
  ByteWriter& CellBody(CellPosition at, int xf) { return Body().U16(at.row).U8(at.column).U16(xf); }
  void Emit(Id id, const ByteWriter& body) {
    stream_.WriteByteIdRecord(static_cast<uint8_t>(id), body.bytes());
  }
  // A record that ends with a text and its length.
  template <typename Length>
  void EmitWithText(Id id, ByteWriter& body, std::u16string_view text) {
    // Cutting comes before the cast, or a longer text would wrap its length: 300 characters would
    // be recorded as 44 in a uint8_t.
    text = CutText(text, std::numeric_limits<Length>::max());
    Emit(id, body.Put(static_cast<Length>(text.size())).Utf16(text));
  }

  void WriteBof(biff::Substream kind) { Emit(Id::Bof, Body().U16(pxl::kVersion).Put(kind)); }

  void WriteGlobals() {
    constexpr int kCountry = 1;
    constexpr int kWindowOptions = 31;
    const Sheet& active = workbook_.active_sheet();

    WriteBof(biff::Substream::Globals);
    Emit(Id::CodePage, Body().U16(workbook_.code_page));
    Emit(Id::Country, Body().U16(kCountry).U16(kCountry));
    // The zoom is a fraction, with the normal zoom as its denominator.
    if (active.zoom != kNormalZoom) Emit(Id::Scl, Body().U16(active.zoom).U16(kNormalZoom));
    for (const DefinedName& name : workbook_.names) WriteName(name);
    Emit(Id::Window1, Body().U16(kWindowOptions).U16(active.index));
    for (const FontRecord& font : workbook_.fonts) {
      EncodePxlFont(font, Body());
      // Continues body_, which already holds the font's fields; Body() would wipe them.
      EmitWithText<uint8_t>(Id::Font, body_, font.face);
    }
    // Starts at 1 because EncodePxlXf writes format 0 as index 0 and counts the FORMAT records
    // from format 1.
    for (int index = 1; index < workbook_.number_formats.size(); ++index) {
      EmitWithText<uint8_t>(Id::Format, Body(), workbook_.number_formats[index].ToExcelString());
    }
    for (const CellFormat& format : workbook_.cell_formats) {
      EncodePxlXf(format, Body());
      Emit(Id::Xf, body_);
    }
    // The copies follow the workbook's own formats, and WriteCell computes XF indexes from that
    // order.
    for (const CellFormat& copy : date_copies_.formats()) {
      EncodePxlXf(copy, Body());
      Emit(Id::Xf, body_);
    }
    for (const auto& sheet : workbook_.sheets) WriteBoundSheet(SheetNameInFile(*sheet));
    if (workbook_.tasks.HasWorkbookTasks()) WriteBoundSheet(kTaskSheetName);
    Emit(Id::Eof, Body());
  }

  void WriteName(const DefinedName& name) {
    constexpr uint16_t kOfWholeWorkbook = 0xFFFF;
    const std::u16string_view text = CutText(name.name, UINT8_MAX);
    const Bytes tokens = formulas_.TranslateCodeToPtgs({}, name.code, FormulaPlace::Name);
    // Both lengths stand ahead of the name's text and tokens, so EmitWithText, which puts the
    // length right before the text, does not fit here.
    Body().U16(!name.code).U8(text.size()).U16(tokens.size()).U16(kOfWholeWorkbook);
    Emit(Id::Name, body_.Utf16(text).Append(tokens));
  }

  void WriteBoundSheet(std::u16string_view name) {
    EmitWithText<uint8_t>(Id::BoundSheet, Body().U8(0), name);
  }

  void WritePxlSheet(const Sheet& sheet) {
    NoteSheetPartsLeftOut(sheet, /*keeps_outlines=*/false);
    WriteBof(biff::Substream::Worksheet);
    // Each run of columns becomes one ColInfo record, and the search resumes just after its last
    // column.
    for (auto run = sheet.columns.NextRun(0); run; run = sheet.columns.NextRun(run->last + 1)) {
      Body().U16(run->first).U16(run->last).U16(run->info.width).U16(run->info.format);
      Emit(Id::ColInfo, body_.U8(run->info.hidden()));
    }
    // All Row records come before the first cell, so the list is made once and walked twice.
    const std::vector<int> rows = RowsToWrite(sheet);
    for (const int row : rows) {
      const SheetRow& stored = *sheet.RowAt(row);
      Emit(Id::Row, Body().U16(row).U16(stored.height).U16(RowFlags(stored)).U16(stored.format));
    }
    for (const int row : rows) {
      ForEachCellToWrite(sheet, row,
                         [&](CellPosition at, const Cell& cell) { WriteCell(at, cell); });
    }
    WriteSheetEnd(sheet);
  }

  void WritePxlLabel(CellPosition at, int xf, std::u16string_view text) {
    EmitWithText<uint16_t>(Id::Label, CellBody(at, xf), text);
  }

  void WriteCell(CellPosition at, const Cell& cell) {
    const CellValue& value = cell.value;
    const std::optional<int> copy = date_copies_.CopyFor(cell);
    // With 20 cell formats, copy 2 is XF 22.
    const int xf = copy ? workbook_.cell_formats.size() + *copy : cell.format;
    switch (value.kind) {
      case ValueKind::Empty: return Emit(Id::Blank, CellBody(at, xf));
      case ValueKind::Text: return WritePxlLabel(at, xf, value.GetString());
      case ValueKind::Logical:
      // WriteBoolErr adds the value to the shared buffer, which is then emitted as body_.
      case ValueKind::Error: WriteBoolErr(value, CellBody(at, xf)); return Emit(Id::BoolErr, body_);
      case ValueKind::Formula: return WriteFormula(at, xf, *value.formula());
      default: return Emit(Id::Number, CellBody(at, xf).F64(NumberOf(value)));
    }
  }

  void WriteFormula(CellPosition at, int xf, const FormulaCell& formula) {
    const Bytes tokens = formulas_.TranslateCell(at, formula);
    WriteFormulaResult(formula.cached, CellBody(at, xf));
    // The tokens' length ends the 16 fixed bytes: 5 for the cell, 8 for the result, a zero byte
    // and 2 for the length.
    Emit(Id::Formula, body_.U8(0).U16(tokens.size()).Append(tokens));
    // The fixed result field has no room for a text, which follows at once in a String record of
    // its own.
    if (formula.cached.IsText()) {
      EmitWithText<uint16_t>(Id::String, Body(), formula.cached.GetString());
    }
  }

  void WriteSheetEnd(const Sheet& sheet) {
    const FrozenPanes panes(sheet);
    const int options = (sheet.show_headers ? biff::kShowsHeaders : 0) |
                        (panes.any() ? biff::kFrozen | biff::kFrozenWithoutSplit : 0);
    Emit(Id::Window2,
         Body().U16(panes.first_frozen.row).U8(panes.first_frozen.column).U16(options));

    const Selection& selection = sheet.selection;
    Body();
    // Three positions of 3 bytes each make up the 9 that FixedSize gives for a Selection.
    for (const auto at : {selection.range.first(), selection.range.last(), selection.active_cell}) {
      body_.U16(at.row).U8(at.column);
    }
    Emit(Id::Selection, body_);

    if (panes.any()) {
      const auto [row, column] = panes.first_unfrozen;
      // The split comes first, column before row, then the first cell beyond it, row before
      // column. Row 2 and column 1 give 1, 2, 2, 1.
      Emit(Id::Pane, Body().U16(column).U16(row).U16(row).U16(column).U8(panes.active_pane()));
    }
    Emit(Id::Eof, Body());
  }

  const Workbook& workbook_;
  Stream& stream_;
  // Settled on construction, since the XF records for the copies are written before any cell asks
  // for one.
  const DateFormatCopies date_copies_;
  PtgWriter formulas_{Dialect::Pocket};
  ByteWriter body_;
};

}  // namespace

void WritePxlWorkbook(const Workbook& workbook, const ExportContext& context) {
  // Must exist before the writer runs, as losses noted without such an object are dropped.
  const SaveLosses losses;
  PxlWriter(workbook, context.stream).Write();
  losses.Report();
}

}  // namespace qalt
