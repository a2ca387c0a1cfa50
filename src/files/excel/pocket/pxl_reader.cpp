// Reads a Pocket Excel workbook.
#include <algorithm>

#include "files/excel/biff_strings.h"
#include "files/excel/cell_fields.h"
#include "files/excel/formulas/formula_importer.h"
#include "files/excel/import_support.h"
#include "files/excel/pocket/pxl_records.h"
#include "files/excel/pxl_format.h"
#include "files/excel/task_sheet.h"
#include "files/imported_cells.h"
#include "files/workbook_files.h"

namespace qalt {
namespace {

using pxl::Id;

// Reads the stream once from start to end. Read fetches the fixed part of each record and
// ReadRecord hands it to a method, which fetches any variable part itself. Failures travel through
// ErrorStatus rather than return values, so a method with a variable part asks IsWhole before it
// stores anything. One object serves for one file.
class PxlReader {
 public:
  PxlReader(Workbook& workbook, Stream& stream)
      : workbook_(workbook), stream_(stream), tasks_(workbook.tasks) {}

  void Read() {
    // Must come first, since ReadFormat compares the file's formats with the entries already
    // present.
    workbook_.AddBuiltinNumberFormats();
    zero_tail_ = stream_.FindZeroTail();
    for (bool is_first = true; !done_ && !ErrorStatus::IsPending(); is_first = false) {
      record_start_ = stream_.position();
      id_ = ByteReader(ReadBytes(sizeof(Id), fixed_)).Get<Id>();
      const std::optional<size_t> size = pxl::FixedSize(id_);
      // A first record other than BOF keeps its error, so the whole read fails. The same error
      // later on only ends the reading, and what came before is kept.
      if (!size || (is_first && id_ != Id::Bof)) {
        ErrorStatus::Set(Error::FileRead);
      } else if (ByteReader body(ReadBytes(*size, fixed_)); IsWhole()) {
        ReadRecord(id_, body);
      }
      // Past a record that ends early or has no known id, nothing shows where the next begins.
      if (!is_first && ErrorStatus::code() == Error::FileRead) {
        // Other errors, such as that for a password, stay pending and end the loop as failures.
        ErrorStatus::Clear();
        found_damage_ = done_ = true;
        // A formula's text result comes in a record of its own, without which it is not whole.
        if (sheet_ && awaits_text_) sheet_->SetCell(*awaits_text_, {}, kNoFormat);
      }
    }
    // Adds sheets that were named but whose own records were never reached.
    AddSheets();
    // The format has one zoom for the whole workbook.
    for (const auto& sheet : workbook_.sheets) sheet->zoom = zoom_;
    CompleteImportedWorkbook(workbook_, active_sheet_);
    if (found_damage_) ReportUnreadParts();
    // Waits until all cells are in, since formulas may refer to any of them.
    if (!ErrorStatus::IsPending()) formulas_.RecalculateIfVolatile();
  }

 private:
  // The bytes lie in `buffer` and hold until the next read into it. The fixed and the variable
  // part have separate buffers, because a method still takes fields from the first after reading
  // the second.
  Bytes ReadBytes(size_t size, std::vector<uint8_t>& buffer) {
    buffer.resize(size);
    if (!stream_.ReadExactly(buffer)) return {};
    return buffer;
  }
  Bytes ReadTokens(size_t size) { return ReadBytes(size, variable_); }
  std::u16string ReadText(size_t length) {
    // The length counts UTF-16 units, so 5 of them take 10 bytes.
    return ByteReader(ReadBytes(length * sizeof(char16_t), variable_)).Utf16(length);
  }
  // Whether the record in hand came whole as far as it was read: its fixed part, and then each part
  // that follows. A part that ends early loses the record with all that follows. So does one after
  // which the stream holds nothing but zeros, as one does whose end was lost, unless it ends an
  // EOF, which zeros may follow.
  bool IsWhole() {
    if (ErrorStatus::IsPending()) return false;
    const bool is_cut = id_ != Id::Eof && zero_tail_.Cuts(record_start_, stream_.position());
    if (is_cut) ErrorStatus::Set(Error::FileRead);
    return !is_cut;
  }

  void ReadRecord(Id id, ByteReader& body) {
    switch (id) {
      case Id::Bof: return ReadBof(body);
      // Each sheet ends in an EOF too, so reading stops only once all have begun: with two named
      // sheets and the task-data sheet, at the first EOF after the third has started.
      case Id::Eof: done_ = sheets_begun_ >= std::ssize(sheet_names_) + has_task_sheet_; return;
      case Id::FilePass: ErrorStatus::Set(Error::PasswordProtected); return;
      case Id::CodePage: return AdoptCodePage(body.U16());
      case Id::Scl: {
        // Read in a statement of its own, because the order in which a call's arguments are
        // evaluated is not fixed.
        const int numerator = body.U16();
        zoom_ = ZoomOfRatio(numerator, body.U16()).value_or(zoom_);
        return;
      }
      case Id::Window1:
        body.Skip(sizeof(uint16_t));
        active_sheet_ = body.U16();
        return;
      case Id::Name: return ReadName(body);
      case Id::Font: return ReadFont(body);
      case Id::Format: return ReadFormat(body);
      case Id::Xf: {
        CellFormat format = DecodePxlXf(body);
        // The file's format number is translated by way of the FORMAT records read so far.
        return AddImportedFormat(
            format.SetNumberFormat(MapPxlFormatIndex(format.number_format(), custom_formats_)));
      }
      case Id::BoundSheet: return ReadBoundSheet(body);
      case Id::Blank:
      case Id::Number:
      case Id::Label:
      case Id::BoolErr:
      case Id::Formula: return ReadCell(id, body);
      case Id::String: return ReadTextResult(body);
      default:
        if (sheet_) ReadSheetSetting(id, body);
    }
  }

  void ReadBof(ByteReader& body) {
    if (body.U16() < pxl::kOldestVersion) ErrorStatus::Set(Error::UnsupportedPxlVersion);
    if (body.Get<biff::Substream>() != biff::Substream::Worksheet) return;
    // The sheets must exist before the names are translated and before SheetAt looks for one.
    AddSheets();
    formulas_.TranslateNames();
    // The task-data sheet is not among the names. After two ordinary sheets, the third BOF asks
    // for index 2, finds none and leaves sheet_ null, while the count still rises to 3 for the EOF
    // test.
    sheet_ = workbook_.SheetAt(sheets_begun_++);
    // Neither the window nor a pending text result may carry over from the sheet before.
    window_ = {};
    awaits_text_.reset();
  }

  void ReadName(ByteReader& body) {
    body.Skip(sizeof(uint16_t));
    // Both lengths stand in the fixed part, while the name and then the tokens follow it in the
    // stream, so these two reads must keep their order.
    std::u16string name = ReadText(body.U8());
    const Bytes tokens = ReadTokens(body.U16());
    if (IsWhole()) formulas_.AddName(std::move(name), tokens);
  }

  void ReadFont(ByteReader& body) {
    FontRecord font = DecodePxlFont(body);
    font.face = CutText(ReadText(body.U8()), FontRecord::kMaxFaceLength);
    if (IsWhole()) workbook_.fonts.Add(std::move(font));
  }

  // Our own files list the workbook's formats from the second on. A built-in date or time format
  // comes with the picture of the locale that wrote the file, and takes that of this one.
  void ReadFormat(ByteReader& body) {
    // The first record gets 1. Every whole record adds exactly one entry to custom_formats_, which
    // keeps this count in step with the file.
    const int own_index = static_cast<int>(custom_formats_.size()) + 1;
    const std::u16string text = ReadText(body.U8());
    if (!IsWhole()) return;
    const auto is_text = [&](const NumberFormat& format) { return format.ToExcelString() == text; };
    if (builtin_format::IsDateTime(own_index) &&
        std::ranges::any_of(BuiltinDateTimeFormatsOfEveryLocale(own_index), is_text)) {
      custom_formats_.push_back(own_index);
      return;
    }
    const NumberFormat format = ImportNumberFormat(text, own_index);
    custom_formats_.push_back(workbook_.number_formats.FindOrAdd(format));
  }

  void ReadBoundSheet(ByteReader& body) {
    body.Skip(1);
    const std::u16string name = ReadText(body.U8());
    if (!IsWhole()) return;
    if (name == kTaskSheetName) {
      has_task_sheet_ = true;
    } else {
      sheet_names_.push_back(name);
    }
  }

  // Once all their names are known, so that a default name is none of them.
  void AddSheets() {
    // The counter lets this be called at every sheet's start and once more at the end without
    // adding a sheet twice.
    for (; sheets_added_ < sheet_names_.size(); ++sheets_added_)
      workbook_.AddSheet(sheet_names_[sheets_added_], sheet_names_);
  }

  void ReadCell(Id id, ByteReader& body) {
    const CellPosition at{.row = body.U16(), .column = body.U8()};
    // Checked here because ReadValue uses it as an index into the cell formats.
    const int format = CheckedFormat(body.U16());
    OwnedValue value = ReadValue(id, at, format, body);
    // Asked only after ReadValue, which may have read text or tokens from the stream.
    if (!IsWhole()) return;
    // Any other cell clears this, so a text result can only go to the formula right before it.
    awaits_text_ =
        value->IsFormula() && value->Result().IsText() ? std::optional(at) : std::nullopt;
    if (sheet_) {
      sheet_->SetCell(at, std::move(value), ImportedCellFormat(*sheet_, at, format));
    } else if (sheets_begun_ > 0 && value->IsText()) {
      // Sheets have begun but none is in hand, so this is the task-data sheet, of which only text
      // matters. Cells before the first sheet are dropped.
      tasks_.ImportTaskDataCell(at, value->GetString());
    }
  }

  OwnedValue ReadValue(Id id, CellPosition at, int format, ByteReader& body) {
    const auto as_formatted = [&](CellValue value) {
      // Only numbers can turn into dates; text, logical values and errors keep their kind.
      if (value.IsNumber()) value.kind = XfNumberFormatKind(format);
      return value;
    };
    switch (id) {
      case Id::Number: return as_formatted(DecodeNumber(body.F64()));
      case Id::Label: return OwnedValue::Text(CutToCell(ReadText(body.U16())));
      case Id::BoolErr: return ReadBoolErr(body);
      case Id::Formula: {
        OwnedValue formula = formulas_.NewFormula(at, as_formatted(ReadFormulaResult(body)));
        body.Skip(1);
        // Read even if no formula could be made, since the stream must move on to the next record.
        const Bytes tokens = ReadTokens(body.U16());
        if (formula->IsFormula()) formulas_.AttachXlsFormulaCode(*formula->formula(), tokens);
        return formula;
      }
      // A blank cell has no value but still brings its format.
      default: return {};
    }
  }

  void ReadTextResult(ByteReader& body) {
    // Read before the tests below, so that the stream passes the text even when nothing awaits it.
    const std::u16string text = ReadText(body.U16());
    if (!IsWhole() || !sheet_ || !awaits_text_) return;
    // The exchange empties awaits_text_, so a second text record finds no formula to change.
    const CellValue value = sheet_->GetCell(*std::exchange(awaits_text_, std::nullopt)).value;
    if (value.IsFormula()) value.formula()->cached.SetString(CutToResult(text));
  }

  void ReadSheetSetting(Id id, ByteReader& body) {
    switch (id) {
      case Id::Row: {
        const auto [row, height, flags, xf] = body.Get<std::array<uint16_t, 4>>();
        // The outline level is masked out of the flags, so no row is imported with one.
        return ImportRow(*sheet_, row, height, flags & ~SheetRow::kOutlineLevel.mask(), xf);
      }
      case Id::ColInfo: {
        const auto [first, last, width, xf] = body.Get<std::array<uint16_t, 4>>();
        ColumnInfo info{.width = width, .format = xf};
        info.SetHidden(ColumnInfo::kHidden.Get(body.U8()));
        return ImportColumns(*sheet_, first, last, info);
      }
      case Id::Window2:
        // Only kept for now: the PANE record applies it, as freezing needs both the corner and the
        // split. Braces evaluate their fields in order, which is the order in the record.
        window_ = {.corner = {.row = body.U16(), .column = body.U8()}, .options = body.U16()};
        return;
      case Id::Pane: return ReadPane(body);
      default: return;
    }
  }

  void ReadPane(ByteReader& body) {
    constexpr uint16_t kFrozen = biff::kFrozen | biff::kFrozenWithoutSplit;
    if (window_.options & biff::kShowsHeaders) sheet_->show_headers = true;
    // Both bits must be set; a split that is not frozen is ignored.
    if ((window_.options & kFrozen) != kFrozen) return;
    // The record gives the column split before the row split.
    for (const Axis axis : {Axis::Columns, Axis::Rows}) {
      const int first = window_.corner[axis];
      const int split = body.U16();
      if (split > 0) FreezeLines(*sheet_, axis, first, std::max(first, split - 1));
    }
  }

  Workbook& workbook_;
  Stream& stream_;
  std::vector<uint8_t> fixed_;
  std::vector<uint8_t> variable_;
  ZeroTail zero_tail_;
  size_t record_start_ = 0;
  Id id_{};  // Of the record in hand.
  bool done_ = false;
  bool found_damage_ = false;

  FormulaImporter formulas_{Dialect::Pocket};
  TaskDataImporter tasks_;
  // Entry i holds the workbook's number format for the file's FORMAT record i + 1.
  std::vector<int> custom_formats_;
  int zoom_ = kNormalZoom;
  int active_sheet_ = 0;
  bool has_task_sheet_ = false;
  std::vector<std::u16string> sheet_names_;
  size_t sheets_added_ = 0;

  // Counts the task-data sheet as well.
  int sheets_begun_ = 0;
  Sheet* sheet_ = nullptr;  // Null before the first sheet, and in the task-data sheet.
  std::optional<CellPosition> awaits_text_;
  struct {
    CellPosition corner;
    uint16_t options = 0;
  } window_;
};

}  // namespace

bool ReadPxlWorkbook(Workbook& workbook, ImportContext& context) {
  workbook.file_type = FileType::PocketExcel;
  PxlReader(workbook, *context.stream).Read();
  // Damage that was merely left out does not count as failure; a pending error does.
  return !ErrorStatus::IsPending();
}

bool Workbook::OpenPocketExcelFile(std::u16string_view path) {
  return OpenDocumentFile(*this, path,
                          [&](ImportContext& context) { return ReadPxlWorkbook(*this, context); });
}

}  // namespace qalt
