/*
 * Fills a workbook from the records of a saved file. ReadRecords hands each record to Take, which
 * deals with the workbook's own records and passes the others on to the tables, the trailer or the
 * current sheet. Sheet names are only gathered at first; a sheet start adds the sheets and loads
 * the tables, so that both are there before any cells are stored. After the End record, Read does
 * the same for whatever no sheet start has done, and then sees to it that the active sheet is
 * visible.
 */
#include "files/native/readers.h"
#include "files/native/saved_block.h"
#include "model/recalc_list.h"
#include "model/user_interface.h"
#include "platform/code_page.h"

namespace qalt::native {
namespace {

// As many as the origin of a formula can tell apart.
constexpr int kMaxSheets = UINT16_MAX + 1;

void TakeSelection(ByteReader& body, Sheet& sheet) {
  const CellPosition corner{.row = body.U16(), .column = body.U16()};
  if (!corner.IsOnSheet()) body.Fail();
  for (const Axis axis : kBothAxes) sheet.view[axis].first_scrolling = corner[axis];
  const CellRange range = TakeCorners(body);
  sheet.selection.SetFromCorners(range.first(), range.last());
  sheet.selection.active_cell = range.first();
}

void TakeFilterCriterion(ByteReader& body, AutoFilter& filter) {
  const int column = body.I32();
  // A criterion has to follow the record of its range, against which its column is checked.
  if (!filter.range.ContainsLine(Axis::Columns, column)) body.Fail();
  if (body.ok()) filter.SetCriterion(column, TakeCriterion(body));
}

void TakeDefaultRowHeight(ByteReader& body, Sheet& sheet) {
  // The mask keeps the height within kMaxRowHeight without failing the record.
  sheet.default_row_height = body.U16() & kMaxRowHeight;
  sheet.default_row_height_is_custom = body.U16() != 0;
}

void TakeSheetSetting(RecordType type, ByteReader& body, Sheet& sheet) {
  PageSetup& setup = sheet.page_setup;
  switch (type) {
    case RecordType::Selection: TakeSelection(body, sheet); break;
    case RecordType::View: TakeView(body, sheet); break;
    case RecordType::SheetProtection: sheet.is_protected = body.U16() == 1; break;
    case RecordType::Visibility: sheet.visibility = TakeKind(body, Visibility::VeryHidden); break;
    case RecordType::DefaultRowHeight: TakeDefaultRowHeight(body, sheet); break;
    case RecordType::FilterRange: sheet.auto_filter.SetRange(TakeCorners(body)); break;
    case RecordType::FilterCriterion: TakeFilterCriterion(body, sheet.auto_filter); break;
    case RecordType::PageHeader: setup.header = body.Utf16(body.U32()); break;
    case RecordType::PageFooter: setup.footer = body.Utf16(body.U32()); break;
    case RecordType::PageSetup: setup.words = body.Get<decltype(setup.words)>(); break;
    case RecordType::LeftMargin:
    case RecordType::RightMargin:
    case RecordType::TopMargin:
    case RecordType::BottomMargin:
      // The index is the distance from LeftMargin, which itself gives 0, so the four types have to
      // stay consecutive and in the order of the margins array.
      setup.margins[static_cast<int>(type) - static_cast<int>(RecordType::LeftMargin)] = body.F64();
      break;
    default: break;
  }
}

class FileReader {
 public:
  FileReader(Workbook& workbook, Stream& stream, int version)
      : workbook_(workbook),
        stream_(stream),
        version_(version),
        tables_(workbook, ImportMode::File, version) {}

  bool Read() {
    if (!ReadRecords(stream_,
                     [&](RecordType type, ByteReader& body) { return Take(type, body); }) ||
        !AddSheets()) {
      return false;
    }
    if (workbook_.sheet_count() == 0) return ErrorStatus::Set(Error::FileRead);
    if (!LoadTables()) return false;
    ActivateVisibleSheet();
    // Otherwise the stored results stand.
    if (tables_.calls_volatile_function()) CurrentRecalcList().RecalculateAll();
    return true;
  }

 private:
  // Only a password or a sheet start can stop the reading by its result. Trouble in the other
  // records shows as a failed body or a pending error, which ReadRecords looks for.
  bool Take(RecordType type, ByteReader& body) {
    switch (type) {
      case RecordType::Password: return TakePassword(body);
      case RecordType::SheetStart: return StartSheet(body);
      case RecordType::SheetName:
        // With kMaxSheets names gathered, one more fails the body, and the test of body.ok() then
        // keeps it out.
        if (sheet_names_.size() == kMaxSheets) body.Fail();
        if (std::u16string name = TakeCountedTextField(body); body.ok())
          sheet_names_.push_back(std::move(name));
        break;
      case RecordType::CodePage:
        if (const platform::CodePage code_page = body.U32();
            platform::IsCodePageAvailable(code_page)) {
          workbook_.code_page = static_cast<int>(code_page);
        }
        break;
      case RecordType::WorkbookProtection: workbook_.is_protected = body.U16() == 1; break;
      case RecordType::Task: workbook_.tasks.Add(TakeTask(body)); break;
      case RecordType::Palette: workbook_.palette = TakePalette(body); break;
      case RecordType::SheetTabs: workbook_.show_sheet_tabs = body.U32() != 0; break;
      // The paste reader takes its target range from this record, and a file must not have one.
      case RecordType::BlockSize: body.Fail(); break;
      default:
        if (type >= RecordType::FirstTrailer) {
          TakeTrailer(type, body);
        } else if (!tables_.Take(type, body)) {
          TakeSheetRecord(type, body);
        }
    }
    return true;
  }

  bool TakePassword(ByteReader& body) {
    const uint32_t check_value = body.U32();
    // A second password record fails the body, so the user is asked once at most.
    if (std::exchange(asked_for_password_, true)) body.Fail();
    const std::optional<std::u16string> password =
        body.ok() ? Ui().AskWorkbookPassword(check_value) : std::nullopt;
    // Either the body failed, which ReadRecords reports, or the user gave no password, which is no
    // error.
    if (!password) return false;
    workbook_.password = *password;
    workbook_.password_check = check_value;
    stream_.SetScrambleKey(*password);
    return true;
  }

  bool LoadTables() {
    if (tables_.loaded()) return true;
    return tables_.IsSound() ? tables_.Load(true) : ErrorStatus::Set(Error::FileRead);
  }

  // Once all their names are known, so that a default name is none of them.
  bool AddSheets() {
    // Goes on where the last call stopped, so a name that comes after a sheet start is added by
    // the next call.
    for (; sheets_added_ < sheet_names_.size(); ++sheets_added_) {
      if (!workbook_.AddSheet(sheet_names_[sheets_added_], sheet_names_)) return false;
    }
    return true;
  }

  bool StartSheet(ByteReader& body) {
    if (!AddSheets()) return false;
    // The first start takes the sheet at index 0 and each later one the sheet after the current
    // one. One start too many finds no sheet and fails.
    sheet_ = workbook_.SheetAt(sheet_ ? sheet_->index + 1 : 0);
    if (!sheet_) body.Fail();
    return sheet_ && LoadTables();
  }

  // Skips a record that it does not know, which a later version may have written.
  void TakeSheetRecord(RecordType type, ByteReader& body) {
    // A new block for each record, so its contents go to the sheet at once. The paste reader
    // gathers all its records in one block, since it stores nothing before everything is checked.
    SavedBlock block;
    if (block.Take(type, body)) {
      // Cells need a sheet to go to, so they fail before the first sheet start, where mere
      // settings are passed over.
      if (!sheet_ || !block.IsSound(CellRange::WholeSheet(), tables_)) body.Fail();
      if (body.ok()) block.Store(*sheet_, CellRange::WholeSheet(), PasteOptions(), tables_);
    } else if (sheet_) {
      TakeSheetSetting(type, body, *sheet_);
    }
  }

  void TakeTrailer(RecordType type, ByteReader& body) {
    if (version_ < kVersion) return;
    const int index = type == RecordType::ActiveSheet ? body.Get<CellValue>().integer() : 0;
    if (Sheet* sheet = workbook_.SheetAt(index)) workbook_.SetActiveSheet(*sheet);
  }

  void ActivateVisibleSheet() {
    if (workbook_.VisibleSheetCount() == 0)
      workbook_.active_sheet().visibility = Visibility::Visible;
    // If the active sheet is hidden and sheet 1 is the first visible one, this activates sheet 0,
    // then sheet 1, and stops. It can't run past the last sheet, since the lines above leave at
    // least one visible.
    for (int index = 0; workbook_.active_sheet().visibility != Visibility::Visible; ++index) {
      workbook_.SetActiveSheet(*workbook_.SheetAt(index));
    }
  }

  Workbook& workbook_;
  Stream& stream_;
  int version_;
  SavedTables tables_;
  std::vector<std::u16string> sheet_names_;
  size_t sheets_added_ = 0;
  Sheet* sheet_ = nullptr;  // The one being read.
  bool asked_for_password_ = false;
};

}  // namespace

bool ReadFileRecords(Workbook& workbook, Stream& stream, int version) {
  return FileReader(workbook, stream, version).Read();
}

}  // namespace qalt::native
