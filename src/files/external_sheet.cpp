// Reads the cells of other workbooks. A sheet is read whole when the first of its cells is asked
// for, so that a walk over a range opens the file once.
#include <algorithm>
#include <vector>

#include "engine/text/display_format.h"
#include "files/excel/xls/ole_stream.h"
#include "files/excel/xls/xls_cell_reader.h"
#include "files/excel/xls_format.h"
#include "files/file_stream.h"
#include "files/file_types.h"
#include "files/imported_cells.h"
#include "files/native/readers.h"
#include "files/native/record_bodies.h"
#include "model/foundation/paths.h"
#include "model/foundation/scoped_value.h"
#include "model/foundation/text.h"
#include "model/recalc_list.h"

namespace qalt {
namespace {

// The values found in one sheet, kept as a list ordered row by row. All calls to Add come first,
// then one Sort, and only then do Find and FindNext hold, since both search by halving.
class CellValues {
 public:
  void Add(CellPosition at, OwnedValue value) {
    // Empty values stay out, so FindNext stops only at cells that hold something. Find answers
    // empty for whatever is not listed.
    if (!value->IsEmpty()) items_.Add({KeyOf(at), std::move(value)});
  }
  // Comes after the last Add. Of several values for one cell, the last holds.
  void Sort() { std::ranges::stable_sort(items_, {}, &Item::key); }

  // The first position of `range` from `at` on, row by row, that holds a value.
  std::optional<CellPosition> FindNext(CellPosition at, const CellRange& range) const {
    // Seeks over gaps instead of visiting each cell. For rows 1 to 2 and columns 1 to 2, a value
    // at row 1, column 5 leads to a seek from row 2, column 1.
    const Item* item = LowerBound(at);
    while (item != items_.end()) {
      const CellPosition found = PositionOf(item->key);
      if (found.row > range.last_row) break;
      if (found.column < range.first_column) {
        item = LowerBound({found.row, range.first_column});
      } else if (found.column > range.last_column) {
        // This may go past the last row. The next value found then lies below the range and ends
        // the loop.
        item = LowerBound({found.row + 1, range.first_column});
      } else {
        return found;
      }
    }
    return std::nullopt;
  }

  CellValue Find(CellPosition at) const {
    // The item before the upper bound is the last of those with an equal key, and the stable sort
    // left that one as the last added.
    const Item* const after = std::ranges::upper_bound(items_, KeyOf(at), {}, &Item::key);
    const bool found = after != items_.begin() && std::prev(after)->key == KeyOf(at);
    return found ? *std::prev(after)->value : CellValue{};
  }

 private:
  struct Item {
    int key;
    OwnedValue value;
  };
  // Row first, so that the order of keys is the order of a walk by rows. The column must be below
  // kColumnCount, or the key would mean a cell of a later row.
  static int KeyOf(CellPosition at) { return at.row * kColumnCount + at.column; }
  static CellPosition PositionOf(int key) { return {key / kColumnCount, key % kColumnCount}; }
  const Item* LowerBound(CellPosition at) const {
    return std::ranges::lower_bound(items_, KeyOf(at), {}, &Item::key);
  }

  GrowArray<Item> items_;
};

bool IsWanted(std::u16string_view name, std::u16string_view wanted) {
  // Only the file's name is cut, so a longer name there matches by its beginning.
  return EqualsNoCase(name.substr(0, kMaxSheetNameLength), wanted);
}

// In the file a text is an index into the file's own strings, which means nothing in this
// workbook's pool. An index without a string becomes #N/A.
OwnedValue ReadNativeCell(const CellValue& saved, const GrowArray<OwnedValue>& strings) {
  if (!saved.IsText() || saved.string_index() == kNoBlob) return saved;
  const int index = saved.string_index();
  return strings.HasIndex(index) ? *strings[index] : CellValue::Error(ErrorValue::NA);
}

// This and the next tell whether they found the sheet.
bool ReadNativeSheet(Stream& stream, std::u16string_view name, CellValues& values) {
  using native::RecordType;
  if (!native::ReadHeader(stream)) return false;
  GrowArray<OwnedValue> strings;
  // The place of the name among the SheetName records, which is also the place of its sheet among
  // the SheetStart records.
  std::optional<int> wanted;
  int names_seen = 0;
  int current = -1;
  native::ReadRecords(stream, [&](RecordType type, ByteReader& body) {
    if (type == RecordType::String) {
      strings.Add(OwnedValue::Text(native::TakeCountedTextField(body)));
    } else if (type == RecordType::SheetName) {
      // The first name that matches wins.
      if (!wanted && IsWanted(native::TakeCountedTextField(body), name)) wanted = names_seen;
      ++names_seen;
    } else if (type == RecordType::SheetStart) {
      // Ends the read after the wanted sheet, or at the first sheet when no name matched. With
      // `wanted` 1, the starts numbered 0 and 1 go on and number 2 stops.
      return wanted && ++current <= *wanted;
    } else if (type == RecordType::Row && current == wanted) {
      const native::SavedRow row = native::TakeRow(body);
      // A damaged row is passed over, and the read goes on with the next record.
      if (!body.ok()) return true;
      for (CellPosition at{row.row, row.first_column}; const auto& cell : row.cells) {
        OwnedValue value = ReadNativeCell(cell.value, strings);
        // Only constants are cut to what a cell holds. A formula's result may be longer.
        values.Add(at, cell.code ? std::move(value) : HeldToCell(std::move(value)));
        ++at.column;
      }
    }
    return type != RecordType::Password;
  });
  // A name alone is not enough: the read must also have come to the sheet's start, which a
  // Password record ahead of it prevents.
  return wanted && current >= *wanted;
}

bool ReadNativeSheetNames(Stream& stream, std::vector<std::u16string>& names) {
  using native::RecordType;
  if (!native::ReadHeader(stream)) return false;
  bool is_scrambled = false;
  native::ReadRecords(stream, [&](RecordType type, ByteReader& body) {
    if (type == RecordType::SheetName) names.push_back(native::TakeCountedTextField(body));
    is_scrambled = type == RecordType::Password;
    // The names come before the first sheet.
    return !is_scrambled && type != RecordType::SheetStart;
  });
  // A workbook with a password counts as unreadable here, as it does for its cells.
  return !is_scrambled;
}

class ExcelValueReader final : public XlsCellReader {
 public:
  ExcelValueReader(XlsInput& input, CellValues& values) : XlsCellReader(input), values_(values) {}

 private:
  void TakeValue(Place place, OwnedValue value) override {
    values_.Add(place.at, std::move(value));
  }

  CellValues& values_;
};

// Goes through the workbook's globals first, for the code page, the shared strings and the sheet's
// offset, and only then moves to the sheet itself.
bool ReadExcelSheet(Stream& file, std::u16string_view name, CellValues& values) {
  OleStream stream(file);
  XlsInput input(stream);
  if (!OpenWorkbookStream(stream) || !input.ReadFirstBof()) return false;

  // The other file's code page holds for its own texts only.
  const ScopedValue code_page(CurrentWorkbook().code_page, platform::AnsiCodePage());
  std::optional<size_t> offset;
  // Does not stop at the wanted sheet, because the shared strings that its cells refer to come
  // after the BoundSheet records.
  while (XlsRecord* record = input.NextRecord()) {
    if (record->type == biff::Type::CodePage) input.ReadCodePage(record->body);
    if (record->type == biff::Type::Sst) input.ReadXlsSst();
    if (record->type != biff::Type::BoundSheet || offset) continue;
    const BoundSheet sheet = input.ReadBoundSheet(record->body);
    if (sheet.is_worksheet && IsWanted(sheet.name, name)) offset = sheet.offset;
  }
  if (!offset) return false;
  input.Seek(*offset);
  if (!input.NextSubstream()) return false;
  ExcelValueReader(input, values).ReadSubstream();
  return true;
}

bool ReadExcelSheetNames(Stream& file, std::vector<std::u16string>& names) {
  OleStream stream(file);
  XlsInput input(stream);
  if (!OpenWorkbookStream(stream) || !input.ReadFirstBof()) return false;

  const ScopedValue code_page(CurrentWorkbook().code_page, platform::AnsiCodePage());
  while (XlsRecord* record = input.NextRecord()) {
    if (record->type == biff::Type::CodePage) input.ReadCodePage(record->body);
    if (record->type != biff::Type::BoundSheet) continue;
    const BoundSheet sheet = input.ReadBoundSheet(record->body);
    if (sheet.is_worksheet) names.push_back(sheet.name);
  }
  return true;
}

// A drive makes a path absolute here, even one without a backslash, such as "C:book.xls".
bool IsRelative(std::u16string_view path) {
  return path.find(u':') == path.npos && !path.starts_with(u'\\') && !path.starts_with(u'/');
}

// A relative path starts from this workbook's folder.
platform::File OpenBookFile(const ExternalBook& book) {
  // With the directory "data", the file "b.xls" and this workbook at "C:\work\a.qx", the path
  // grows to "data\b.xls" and then to "C:\work\data\b.xls".
  std::u16string path = book.file_name;
  if (!book.directory.empty() && IsRelative(path)) path = BuildPath(book.directory, path);
  if (const std::u16string& own = CurrentWorkbook().file_name; IsRelative(path)) {
    path.insert(0, own, 0, FindFileNamePart(own));
  }
  return platform::File::Open(path);
}

template <typename ReadNative, typename ReadExcel>
bool ReadBookFile(const ExternalBook& book, ReadNative read_native, ReadExcel read_excel) {
  // Excel 95 files pass as Excel97, whose row is the first with their extension. An unknown
  // extension gives Native, so such a file is tried as a native one.
  const FileType type = FileTypeFromExtension(book.file_name);
  if (type != FileType::Native && type != FileType::Excel97) return false;
  platform::File file = OpenBookFile(book);
  if (!file) return false;
  FileStream stream(file);
  return type == FileType::Native ? read_native(stream) : read_excel(stream);
}

// A file that cannot be read shows in the cells. Besides running out of memory, only a newer
// version is for the user to hear of: at once, or once the recalculation that reads it is over.
template <typename ReadNative, typename ReadExcel>
bool ReadBook(const ExternalBook& book, ReadNative read_native, ReadExcel read_excel) {
  Error raised = Error::None;
  {
    const ErrorAttempt attempt;
    // Both are needed: a sheet that was found but raised an error midway counts as unread, so that
    // no partial values show.
    if (ReadBookFile(book, read_native, read_excel) && !attempt.failed()) return true;
    raised = ErrorStatus::code();
  }
  if (raised != Error::NewerVersionRefused) return false;
  if (CurrentRecalcList().is_evaluating()) {
    CurrentWorkbook().external_books.deferred_error = raised;
  } else {
    ErrorStatus::Set(raised);
  }
  return false;
}

// None stands for a file or sheet that could not be read, which differs from a sheet without
// values.
std::optional<CellValues> ReadSheet(const ExternalBook& book, std::u16string_view name) {
  CellValues values;
  const bool found = ReadBook(
      book, [&](Stream& stream) { return ReadNativeSheet(stream, name, values); },
      [&](Stream& stream) { return ReadExcelSheet(stream, name, values); });
  if (!found) return std::nullopt;
  values.Sort();
  return values;
}

// None when the file cannot be read.
std::vector<std::u16string> ReadSheetNames(const ExternalBook& book) {
  std::vector<std::u16string> names;
  const bool found = ReadBook(
      book, [&](Stream& stream) { return ReadNativeSheetNames(stream, names); },
      [&](Stream& stream) { return ReadExcelSheetNames(stream, names); });
  // A read that failed midway may have left some names.
  if (!found) names.clear();
  return names;
}

}  // namespace

// A cache without values records a failed read, while a null `cache_` means that none was tried.
struct ExternalSheet::Cache {
  std::optional<CellValues> values;
};

ExternalSheet::ExternalSheet(ExternalBook& book) : book_(book) {}

// Defined here because destroying the cache needs the complete type.
ExternalSheet::~ExternalSheet() = default;

CellValue ExternalSheet::GetCellValue(CellPosition at) const {
  const std::optional<CellValues>& values = ReadCache().values;
  return values ? values->Find(at) : CellValue::Error(ErrorValue::NA);
}

std::optional<CellPosition> ExternalSheet::NextValuePosition(CellPosition at,
                                                             const CellRange& range) const {
  const std::optional<CellValues>& values = ReadCache().values;
  // For an unreadable sheet each position counts as filled, so that a walk meets the #N/A that
  // GetCellValue gives there.
  return values ? values->FindNext(at, range) : at;
}

std::optional<ErrorValue> ExternalSheet::ErrorEverywhere() const {
  return ReadCache().values ? std::nullopt : std::optional(ErrorValue::NA);
}

// Reads at the first call and keeps a failure too, so that a missing file is not tried again for
// each cell.
const ExternalSheet::Cache& ExternalSheet::ReadCache() const {
  if (!cache_) cache_ = std::make_unique<Cache>(Cache{ReadSheet(book_, name)});
  return *cache_;
}

std::u16string ExternalSheet::GetCellText(CellPosition at) const {
  // The cell's format in the other file is not kept, so this workbook's first format serves.
  return FormatValueForDisplay(GetCellValue(at), CurrentWorkbook().cell_formats[0].number_format());
}

// Answers without opening the file. Walks can skip the empty cells with NextValuePosition.
int ExternalSheet::LastUsedRow(std::optional<int>) const { return kLastRow; }

// Lists the sheets that a reference from `first` to `last` covers, in the order of the other file,
// which the order of `sheets` need not match.
std::vector<int> ExternalBook::SpanSheets(int first, int last) {
  if (!sheets.HasIndex(first) || !sheets.HasIndex(last)) return {};
  if (first == last) return {first};
  // Read once and kept, even when the read failed and the list is empty. The span then falls back
  // to its two ends.
  if (!file_sheet_names) file_sheet_names = ReadSheetNames(*this);
  const auto place_of = [&](int sheet) {
    return std::ranges::find_if(*file_sheet_names, [&](std::u16string_view name) {
      return IsWanted(name, sheets[sheet]->name);
    });
  };
  const auto from = place_of(first);
  const auto to = place_of(last);
  if (from == file_sheet_names->end() || to == file_sheet_names->end()) return {first, last};

  std::vector<int> covered;
  // The ends may come in either order. If the file lists Jan, Feb and Mar, both Jan:Mar and
  // Mar:Jan give all three, and Feb is added to the book if it was not there yet.
  for (auto name = std::min(from, to); name <= std::max(from, to); ++name) {
    if (const auto sheet = CurrentWorkbook().FindOrAddBookSheet(*name, index)) {
      covered.push_back(*sheet);
    }
  }
  return covered;
}

}  // namespace qalt
