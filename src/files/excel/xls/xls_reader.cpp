// Reads the globals of an Excel workbook, and then each of its sheets.
#include <algorithm>

#include "files/excel/biff_strings.h"
#include "files/excel/import_support.h"
#include "files/excel/task_sheet.h"
#include "files/excel/xls/book_names.h"
#include "files/excel/xls/xls_cell_reader.h"
#include "files/excel/xls/xls_format_reader.h"
#include "files/excel/xls/xls_sheet_reader.h"
#include "files/excel/xls_format.h"

namespace qalt {
namespace {

using biff::Type;

// Feeds the text cells of the task-data sheet to the task list, so that no Sheet is made for it.
// The base class finds the cells, and TakeValue receives them one at a time.
class TaskSheetReader final : public XlsCellReader {
 public:
  TaskSheetReader(XlsInput& input, TaskList& tasks) : XlsCellReader(input), importer_(tasks) {}

 private:
  void TakeValue(Place place, OwnedValue value) override {
    // Other kinds of value are passed over, as the task data is held in text alone.
    if (value->IsText()) importer_.ImportTaskDataCell(place.at, value->GetString());
  }

  TaskDataImporter importer_;
};

// Works in two passes. The globals fill the tables of formats, names, books and bound sheets, and
// then each entry of sheets_ is paired with the next substream of the stream.
class WorkbookReader {
 public:
  WorkbookReader(Workbook& workbook, XlsInput& input)
      : workbook_(workbook),
        input_(input),
        formats_(workbook, input.dialect()),
        formulas_(input.dialect()) {}

  // The order matters. The sheets are added and the names translated only after the last global,
  // since a name may refer to sheets and to names that come after it. The cells come after both,
  // as their formulas use these tables.
  void Read() {
    while (XlsRecord* record = input_.NextRecord()) ReadGlobal(record->type, record->body);
    AddSheets();
    formulas_.TranslateNames();
    for (Sheet* sheet : sheets_) ReadSubstream(sheet);
    CompleteImportedWorkbook(workbook_, active_sheet_);
    if (!ErrorStatus::IsPending()) formulas_.RecalculateIfVolatile();
  }

 private:
  void ReadGlobal(Type type, ByteReader& body) {
    switch (type) {
      case Type::Protect: workbook_.is_protected = body.U16() == 1; break;
      case Type::DateMode: dates_from_1904_ = body.U16() == 1; break;
      case Type::CodePage: input_.ReadCodePage(body); break;
      case Type::Name: ReadName(body); break;
      case Type::BoundSheet: bound_sheets_.push_back(input_.ReadBoundSheet(body)); break;
      case Type::Font: formats_.ReadFont(body); break;
      case Type::Format: formats_.ReadFormat(body); break;
      case Type::Xf: formats_.ReadXf(body); break;
      case Type::Palette: formats_.ReadPalette(body); break;
      default:
        if (input_.dialect() == Dialect::Biff8) ReadBiff8Global(type, body);
    }
  }

  void ReadBiff8Global(Type type, ByteReader& body) {
    constexpr size_t kWindowBoundsSize = 8;
    switch (type) {
      case Type::Window1: {
        body.Skip(kWindowBoundsSize);
        const uint16_t options = body.U16();
        // A record that is cut short leaves the setting as it was.
        if (body.ok()) workbook_.show_sheet_tabs = options & biff::kShowsTabs;
        break;
      }
      case Type::Sst: input_.ReadXlsSst(); break;
      // MapNextBook is called even when ReadSupBook gives no entry, so that the records after this
      // one keep their numbers.
      case Type::SupBook: formulas_.tables().extern_sheets.MapNextBook(ReadSupBook()); break;
      case Type::ExternSheet:
        // The count comes from the file, so the loop also ends when the input fails. The braces
        // make the three reads happen in the order written, which function arguments would not.
        for (int left = input_.U16(); left > 0 && input_.ok(); --left) {
          const ExternSheetTable::Triple triple{input_.U16(), input_.U16(), input_.U16()};
          if (input_.ok()) formulas_.tables().extern_sheets.Add(triple, /*search=*/false);
        }
        break;
      default: break;
    }
  }

  // A damaged name is passed over, as the font, format and cell format readers pass over theirs.
  void ReadName(ByteReader& body) {
    constexpr size_t kOptionsAndKeySize = 3;
    constexpr char16_t kAutoOpen = 1;
    constexpr char16_t kAutoClose = 2;
    body.Skip(kOptionsAndKeySize);
    // The length counts characters, and the size of the tokens counts bytes.
    const size_t length = body.U8();
    const size_t tokens_size = body.U16();
    body.Skip(biff::kNameScopeAndTextsSize);
    std::u16string name = DecodeCountedString(input_.dialect(), length, body);
    // Names that begin with character 1 or 2 are Excel's built-in Auto_Open and Auto_Close.
    // SkipName is told of each name left out, because formulas refer to names by their position in
    // the file.
    if (!body.ok() || name.starts_with(kAutoOpen) || name.starts_with(kAutoClose))
      return formulas_.SkipName();
    // Tokens that go on in another record are too many to be translated.
    formulas_.AddName(std::move(name),
                      tokens_size <= body.remaining() ? body.Take(tokens_size) : Bytes());
  }

  // The entry of the external books that the record stands for. A damaged record stands for none,
  // which costs the references through it.
  std::optional<int> ReadSupBook() {
    const int sheet_count = input_.U16();
    const size_t length = input_.U16();
    // The marks stand where the length of the path would be, so they are tested before any
    // characters are read.
    if (length == biff::kOwnBookMark) return 0;
    if (length == biff::kAddInMark) return std::nullopt;
    const BookPath path = DecodeXlsBookName(input_.ReadCharacters(length));
    std::vector<std::u16string> sheet_names;
    for (int left = sheet_count; left > 0 && input_.ok(); --left)
      sheet_names.emplace_back(input_.ReadString());
    if (!input_.ok()) return std::nullopt;
    if (path.file_name.empty()) return 0;

    ExternalBookList& books = workbook_.external_books;
    // If one record lists sheets A and B of a book and a later one lists C of the same book,
    // adding C to the first entry would make it number 2, while references through the later
    // record call it 0. The later record therefore gets an entry of its own.
    ExternalBook* book = books.FindOrAdd(path.directory, path.file_name);
    // The sheets must get the numbers that they have in this record.
    if (book && !book->sheets.empty())
      book = books.FindOrAdd(path.directory, path.file_name, false);
    if (!book) return std::nullopt;
    for (const std::u16string& name : sheet_names) book->AddSheet(name);
    return book->index;
  }

  // Once all their names are known, so that a default name is none of them.
  void AddSheets() {
    std::vector<std::u16string> names(bound_sheets_.size());
    std::ranges::transform(bound_sheets_, names.begin(), &BoundSheet::name);
    std::optional<int>& task_sheet = formulas_.tables().task_sheet;
    for (const BoundSheet& bound : bound_sheets_) {
      // The first sheet with this name becomes the task sheet, and a second one is added as an
      // ordinary sheet. The null keeps its place in sheets_, so that the substreams after it still
      // meet their own sheets.
      if (bound.name == kTaskSheetName && !task_sheet) {
        task_sheet = sheets_.size();
        sheets_.push_back(nullptr);
      } else if (Sheet* sheet = workbook_.AddSheet(bound.name, names)) {
        // A number above VeryHidden is brought down to it.
        sheet->visibility = std::min(Visibility{bound.visibility}, Visibility::VeryHidden);
        sheets_.push_back(sheet);
      }
    }
  }

  // Runs once for each entry of sheets_, and takes one substream each time. The null test must
  // come before the lines that use the sheet.
  void ReadSubstream(Sheet* sheet) {
    const std::optional<biff::Substream> kind = input_.NextSubstream();
    if (!kind) return;
    if (!sheet) return TaskSheetReader(input_, workbook_.tasks).ReadSubstream();
    // The sheet has been added by now, so it stays in the workbook, empty and hidden, while its
    // records are skipped.
    if (kind == biff::Substream::Chart || kind == biff::Substream::Macros) {
      sheet->visibility = Visibility::VeryHidden;
      return input_.SkipSubstream();
    }
    const bool is_selected = ReadXlsSheet(*sheet, input_, formulas_, dates_from_1904_);
    // If several sheets are selected, the last of them becomes the active one, and if none is, the
    // first sheet stays active. The index is the workbook's own, as a place in sheets_ would also
    // count the task sheet.
    if (is_selected) active_sheet_ = sheet->index;
  }

  Workbook& workbook_;
  XlsInput& input_;
  XlsFormatReader formats_;
  FormulaImporter formulas_;
  std::vector<BoundSheet> bound_sheets_;
  std::vector<Sheet*> sheets_;  // In the file's order, with null for the task-data sheet.
  bool dates_from_1904_ = false;
  int active_sheet_ = 0;
};

}  // namespace

// Returns false before the workbook is changed if there is no usable BOF. After that, failure
// shows as a pending error, and damage that leaves none is reported while the workbook is kept.
bool ReadXlsWorkbook(Workbook& workbook, ImportContext& context) {
  XlsInput input(*context.stream);
  if (!input.ReadFirstBof()) return false;
  workbook.file_type = input.dialect() == Dialect::Biff5 ? FileType::Excel95 : FileType::Excel97;
  WorkbookReader(workbook, input).Read();
  if (input.found_damage()) ReportUnreadParts();
  return !ErrorStatus::IsPending();
}

}  // namespace qalt
