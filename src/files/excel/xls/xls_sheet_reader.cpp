/*
 * Fills a Sheet from the records of one worksheet substream. The base class drives the reading and
 * hands cells, formula results and other records to the overrides of SheetReader. Some records
 * make sense only together: a shared formula belongs to the formula cell read before it, and
 * frozen panes need both the window and the pane record. Such parts are kept in fields, and what
 * is still open at the end of the substream is settled by Read.
 */
#include "files/excel/xls/xls_sheet_reader.h"

#include <cmath>
#include <map>

#include "files/excel/biff_strings.h"
#include "files/excel/import_support.h"
#include "files/excel/xls/xls_areas.h"
#include "files/excel/xls/xls_cell_reader.h"
#include "files/excel/xls/xls_validation.h"

namespace qalt {
namespace {

using biff::Type;

// Day 0 of the 1904 system, 1 January 1904, is day 1462 of the 1900 system, so a stored date of
// 100 becomes 1562.
constexpr int kDaysFrom1900To1904 = 1462;

class SheetReader final : public XlsCellReader {
 public:
  SheetReader(Sheet& sheet, XlsInput& input, FormulaImporter& formulas, bool dates_from_1904)
      : XlsCellReader(input),
        sheet_(sheet),
        formulas_(formulas),
        date_offset_(dates_from_1904 ? kDaysFrom1900To1904 : 0) {}

  bool Read() {
    ReadSubstream();
    // These members came before the code of their shared formula. One whose code never came keeps
    // its cached result.
    for (const auto& [at, anchor] : waiting_members_) GiveSharedCode(at, anchor);
    // Waits for the end, so that the window and pane records may come in either order.
    ApplyPanes();
    return window_options_ & biff::kSelected;
  }

 private:
  // The bytes with which the members of a shared formula name the cell that it follows.
  using Anchor = uint32_t;

  void TakeValue(Place place, OwnedValue value) override {
    const int format = ImportedCellFormat(sheet_, place.at, place.xf);
    if (value->IsNumber()) value = AsFormatted(*value, format);
    sheet_.SetCell(place.at, std::move(value), format);
  }

  void TakeFormula(Place place, const CellValue& result, Bytes tokens) override {
    const int format = ImportedCellFormat(sheet_, place.at, place.xf);
    OwnedValue value = formulas_.NewFormula(place.at, AsFormatted(result, format));
    // Without a formula to hold the code, the cell is not stored.
    if (!value->IsFormula()) return;

    ByteReader in(tokens);
    // Tokens that start with Exp hold no code, just the anchor of a shared formula. Any other
    // formula resets last_anchor_, so that a shared formula record after it is not taken for its
    // own.
    last_anchor_ = in.Get<Ptg>() == Ptg::Exp ? std::optional(in.Get<Anchor>()) : std::nullopt;
    if (!last_anchor_) formulas_.AttachXlsFormulaCode(*value->formula(), tokens);
    // The cell is stored before GiveSharedCode runs, which looks the formula up in the sheet.
    sheet_.SetCell(place.at, std::move(value), format);
    // The first member comes before the record with the code and has to wait. Members after that
    // record get the code here.
    if (last_anchor_ && !GiveSharedCode(place.at, *last_anchor_)) {
      waiting_members_.Add({place.at, *last_anchor_});
    }
  }

  void TakeTextResult(Place place, OwnedValue text) override {
    if (FormulaCell* formula = FormulaAt(place.at)) {
      // The cell takes over the value that Release gives up, so the old result is cleared first.
      formula->cached.Clear();
      formula->cached = text.Release();
    }
  }

  void DropCell(CellPosition at) override { sheet_.SetCell(at, {}, kNoFormat); }

  void TakeOtherRecord(XlsRecord& record) override {
    ByteReader& body = record.body;
    PageSetup& page = sheet_.page_setup;
    switch (record.type) {
      case Type::Row: ReadRow(body); break;
      case Type::DefaultRowHeight: ReadDefaultRowHeight(body); break;
      case Type::ColInfo: ReadColumns(body); break;
      case Type::ShrFmla: ReadSharedFormula(body); break;
      case Type::Protect: sheet_.is_protected = body.U16() == 1; break;
      case Type::Header:
      case Type::Footer:
        // The text is stored only if the whole record could be read, so a damaged one leaves the
        // earlier text.
        if (std::u16string text = ReadPageText(body); body.ok())
          (record.type == Type::Header ? page.header : page.footer) = std::move(text);
        break;
      case Type::LeftMargin:
      case Type::RightMargin:
      case Type::TopMargin:
      case Type::BottomMargin:
        if (const double inches = body.F64(); body.ok() && std::isfinite(inches)) {
          // The four margin types have consecutive numbers, so the distance from LeftMargin is the
          // index: left 0, right 1, top 2, bottom 3.
          page.margins[static_cast<int>(record.type) - static_cast<int>(Type::LeftMargin)] = inches;
        }
        break;
      case Type::PrivatePageSetup:
        if (const auto words = body.Get<decltype(page.words)>(); body.ok()) page.words = words;
        break;
      case Type::Selection: ReadSelection(body); break;
      case Type::Window2: ReadWindow(body); break;
      case Type::Pane: {
        // The record gives the columns first and PerAxis holds the rows first, so both are read
        // into variables before the fields are set.
        const int columns = body.U16();
        const int rows = body.U16();
        if (body.ok()) pane_sizes_ = {.rows = rows, .columns = columns};
        break;
      }
      case Type::Scl: {
        // Read in a statement of its own, because the order in which arguments are evaluated is
        // not fixed. A ratio of 3 to 4 means three quarters of the normal size, and one that gives
        // no zoom leaves the old one.
        const int numerator = body.U16();
        sheet_.zoom = ZoomOfRatio(numerator, body.U16()).value_or(sheet_.zoom);
        break;
      }
      case Type::MergedCells:
        for (const CellRange& area : ReadAreas(body)) sheet_.merged_areas.Add(area);
        break;
      case Type::Dv:
        if (input().dialect() == Dialect::Biff8) ReadDv(body, formulas_, sheet_.validations);
        break;
      default: break;
    }
  }

  CellValue AsFormatted(const CellValue& value, int format) const {
    // Only plain numbers under a date format are shifted. Under any other format the same number
    // is an amount, and stays as stored.
    if (!value.IsNumber() || XfNumberFormatKind(format) != ValueKind::DateTime) return value;
    return CellValue::DateTime(value.number() + date_offset_);
  }

  // Gives the formula held by the sheet itself, so that a change through the pointer reaches the
  // cell, or null if the cell holds something else.
  FormulaCell* FormulaAt(CellPosition at) const {
    const CellValue value = sheet_.GetCell(at).value;
    return value.IsFormula() ? value.formula() : nullptr;
  }

  // The range that the record gives may hold other cells than its members.
  void ReadSharedFormula(ByteReader& body) {
    const CellRange range = ReadShortArea(body);
    body.Skip(sizeof(uint16_t));
    const Bytes tokens = body.Take(body.U16());
    // The code is filed under the anchor that the last formula named, because the members look it
    // up by that. It is translated relative to the first cell of the range.
    if (body.ok() && last_anchor_)
      shared_[*last_anchor_] = formulas_.TranslateShared(range.first(), tokens);
  }

  // Returns false if the code has not been read yet, or if the cell no longer holds a formula.
  bool GiveSharedCode(CellPosition at, Anchor anchor) {
    const auto found = shared_.find(anchor);
    FormulaCell* formula = FormulaAt(at);
    if (found == shared_.end() || !formula) return false;
    // Each member holds a reference of its own, and shared_ keeps one for members still to come.
    // The code that the formula had before is released.
    ReleaseCode(std::exchange(formula->code, found->second.NewReference()));
    return true;
  }

  void ReadRow(ByteReader& body) {
    // The format index takes the low 12 bits of its word, and the bits above are other flags.
    constexpr BitField kXf{0, 12};
    const int row = body.U16();
    body.Skip(2 * sizeof(uint16_t));  // The columns that it uses.
    const int height = body.U16();
    body.Skip(sizeof(uint32_t));
    const int flags = body.U16();
    const int xf = kXf.Get(body.U16());
    // The index counts only if the row is flagged as formatted, and is otherwise taken as 0.
    if (body.ok()) ImportRow(sheet_, row, height, flags, SheetRow::kFormatted.Get(flags) ? xf : 0);
  }

  // An unusual height counts as one set by hand, so that fitting the rows does not replace it.
  void ReadDefaultRowHeight(ByteReader& body) {
    body.Skip(sizeof(uint16_t));  // The options.
    const int height = body.U16() & kMaxRowHeight;
    if (height == 0) return;
    sheet_.default_row_height = height;
    sheet_.default_row_height_is_custom = height != kDefaultRowHeight;
  }

  void ReadColumns(ByteReader& body) {
    const int first = body.U16();
    const int last = body.U16();
    const ColumnInfo info{.width = body.U16(), .format = body.U16(), .flags = body.U16()};
    if (body.ok()) ImportColumns(sheet_, first, last, info);
  }

  // Excel holds 255 characters, and so does a file that this system writes.
  std::u16string ReadPageText(ByteReader& body) const {
    // An empty record clears the text. Decoding it would fail for want of a length, and the old
    // text would stay.
    if (body.AtEnd()) return u"";
    return std::u16string(CutText(DecodeShortString(input().dialect(), body), UINT8_MAX));
  }

  void ReadSelection(ByteReader& body) {
    body.Skip(1);  // The pane.
    const CellPosition active{.row = body.U16(), .column = body.U16()};
    body.Skip(sizeof(uint16_t));
    // Only a selection of one area is taken over. With any other count, the active cell alone is
    // selected.
    CellRange range = body.U16() == 1 ? ReadShortArea(body) : CellRange::Of(active);
    if (!body.ok() || !active.IsOnSheet() || active.row == kLastRow || range.last_row == kLastRow)
      return;
    // The active cell must lie within the selection, so a range that misses it is given up for the
    // cell.
    if (!range.Contains(active)) range = CellRange::Of(active);
    sheet_.selection.SetFromCorners(range.first(), range.last());
    sheet_.selection.active_cell = active;
  }

  void ReadWindow(ByteReader& body) {
    const uint16_t options = body.U16();
    const CellPosition corner{.row = body.U16(), .column = body.U16()};
    if (!body.ok()) return;
    window_options_ = options;
    sheet_.show_gridlines = options & biff::kShowsGridLines;
    sheet_.show_headers = options & biff::kShowsHeaders;
    sheet_.show_zero_values = options & biff::kShowsZeros;
    // The options above are kept even when the corner is unusable.
    if (!corner.IsOnSheet() || corner.row == kLastRow) return;
    for (const Axis axis : kBothAxes) sheet_.view[axis].first_scrolling = corner[axis];
  }

  // The sizes of panes that are merely split are distances on the screen.
  void ApplyPanes() {
    if (!(window_options_ & biff::kFrozen)) return;
    for (const Axis axis : kBothAxes) {
      const int first = sheet_.view[axis].first_scrolling;
      // In a frozen window the corner is the first frozen line. With a corner at row 2 and a pane
      // of 3 rows, rows 2 to 4 are frozen, and a size of 0 gives an empty run.
      FreezeLines(sheet_, axis, first, first + pane_sizes_[axis] - 1);
    }
  }

  Sheet& sheet_;
  FormulaImporter& formulas_;
  const int date_offset_;

  std::map<Anchor, SharedCode> shared_;
  // Set or cleared by each formula that is stored, and read by the shared formula record that
  // follows.
  std::optional<Anchor> last_anchor_;
  GrowArray<std::pair<CellPosition, Anchor>> waiting_members_;

  // Stays 0 without a window record, so the sheet then counts as neither selected nor frozen.
  uint16_t window_options_ = 0;
  PerAxis<int> pane_sizes_;
};

}  // namespace

bool ReadXlsSheet(Sheet& sheet, XlsInput& input, FormulaImporter& formulas, bool dates_from_1904) {
  return SheetReader(sheet, input, formulas, dates_from_1904).Read();
}

}  // namespace qalt
