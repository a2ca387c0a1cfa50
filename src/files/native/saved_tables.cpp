/*
 * Gathers the shared objects that cells refer to, and turns their save indices into indices of the
 * workbook's pools and tables. Take collects the records, IsSound checks the code against them,
 * and Load adds them to the workbook and builds the maps that the lookups for cells use. Books and
 * names are loaded before code, because LoadCode rewrites operands through their maps. Texts go
 * another way: Take puts them in the pool at once, and the destructor gives those references back.
 */
#include "files/native/saved_tables.h"

#include <algorithm>
#include <unordered_map>

#include "files/code_verifier.h"
#include "files/native/record_bodies.h"
#include "model/foundation/paths.h"
#include "model/foundation/text.h"

namespace qalt::native {
namespace {

// A negative index turns into a huge unsigned one and gives 0 too. With the map {0, 4, 9}, index 2
// gives 9, while 3 and -1 give 0.
int MapOrZero(const std::vector<int>& map, int index) {
  return static_cast<size_t>(index) < map.size() ? map[index] : 0;
}

template <typename Record>
void AddWithin(size_t limit, std::vector<Record>& table, Record record, ByteReader& body) {
  if (table.size() >= limit) body.Fail();
  table.push_back(std::move(record));
}

// Files before version 3 name formats of their own by fixed numbers. They follow the built-in ones.
enum OldFormat { kOldParentheses = builtin_format::Text + 1, kOldCurrency, kOldWholePercent };

// The order of the Add calls must match OldFormat, whose values are used as places in the table.
// For the same reason these formats have to follow the built-in ones directly.
void AddOldNumberFormats(NumberFormatTable& table) {
  const NumberFormat currency = table[builtin_format::Currency];
  table.Add(NumberFormat::InitNumber(2, false, {}, {u"(", u")"}));
  table.Add(NumberFormat::InitNumber(2, currency.thousands, currency.positive, currency.negative));
  table.Add(NumberFormat::InitNumber(0, false, {u"", u"%"}, {u"-", u"%"}));
}

void AdjustOldCellFormat(CellFormat& format) {
  static const std::vector<int> kNumberFormats = {builtin_format::General,
                                                  builtin_format::Integer,
                                                  builtin_format::Fixed,
                                                  kOldParentheses,
                                                  kOldCurrency,
                                                  kOldCurrency,
                                                  kOldWholePercent,
                                                  builtin_format::Percent};
  // Old number 3 becomes kOldParentheses, 4 and 5 both become kOldCurrency, and 8 and above stay
  // as they are.
  if (format.number_format() < std::ssize(kNumberFormats)) {
    format.SetNumberFormat(kNumberFormats[format.number_format()]);
  }
  if (format.pattern_color() == kWhiteIndex && format.GetFillPattern() <= kSolidFill) {
    format.SetPatternColor(kAutomaticColor).SetFillPattern(kNoFill);
  }
}

}  // namespace

SavedTables::SavedTables(Workbook& workbook, ImportMode mode, int version)
    : workbook_(workbook), mode_(mode), version_(version) {
  // A file has a record for its own workbook, and a paste has none.
  if (mode == ImportMode::Paste) saved_books_.emplace_back();
}

SavedTables::~SavedTables() {
  for (const int index : code_) ReleaseCode(index);
  for (const int index : strings_) StringPool().Release(index);
}

bool SavedTables::Take(RecordType type, ByteReader& body) {
  constexpr size_t kMaxFormats = CellFormatTable::kMaxSize;
  switch (type) {
    case RecordType::String:
      // The slot comes first: if it cannot be added, no text enters the pool, where nothing here
      // would release it.
      if (strings_.Add(kNoBlob)) strings_.back() = StringPool().AddText(TakeCountedTextField(body));
      break;
    case RecordType::Code: code_spans_.Add(TakeCode(body)); break;
    case RecordType::Name:
      // Braces evaluate from left to right, so the text has been read when AtEnd is asked. A name
      // with nothing after its text has no code.
      AddWithin(NameTable::kMaxSize, saved_names_,
                {TakeCountedTextField(body), body.AtEnd() ? Span() : TakeCode(body)}, body);
      break;
    case RecordType::Book: TakeBook(body); break;
    case RecordType::Font: AddWithin(kMaxFormats, saved_fonts_, TakeFont(body), body); break;
    case RecordType::NumberFormat:
      AddWithin(kMaxFormats, saved_number_formats_, TakeNumberFormat(body), body);
      break;
    case RecordType::DateTimeFormat:
      AddWithin(kMaxFormats, saved_number_formats_, TakeDateTimeFormat(body), body);
      break;
    case RecordType::CellFormat:
      has_full_cell_formats_ = true;
      AddWithin(kMaxFormats, saved_cell_formats_, body.Get<CellFormat>(), body);
      break;
    case RecordType::LegacyCellFormat: TakeLegacyCellFormat(body); break;
    default: return false;
  }
  // The tables come before the sheets that use them.
  if (loaded_) body.Fail();
  return true;
}

SavedTables::Span SavedTables::TakeCode(ByteReader& body) {
  const Bytes tokens = body.Take(body.U32());
  if (tokens.empty()) body.Fail();
  // An offset and not a pointer, because tokens_ may move when it grows. With 40 bytes held, a
  // block of 12 gets {40, 12} and the size becomes 52. The sum is held to INT_MAX since SetSize is
  // given an int.
  const Span span{static_cast<size_t>(tokens_.size()), tokens.size()};
  if (span.start + span.size > INT_MAX) body.Fail();
  if (!body.ok() || !tokens_.SetSize(static_cast<int>(span.start + span.size))) return {};
  std::ranges::copy(tokens, tokens_.begin() + span.start);
  return span;
}

void SavedTables::TakeBook(ByteReader& body) {
  uint32_t sheet_count = body.U32();
  Book book{TakeTextField(body)};
  for (; sheet_count > 0 && body.ok(); --sheet_count)
    book.sheet_names.push_back(TakeTextField(body));
  // Book 0 has to stand for the workbook itself. If the first record has a path, an empty book
  // takes place 0 and the one just read becomes book 1.
  if (saved_books_.empty() && !book.path.empty()) saved_books_.emplace_back();
  AddWithin(kLastOperandIndex + 1, saved_books_, std::move(book), body);
}

void SavedTables::TakeLegacyCellFormat(ByteReader& body) {
  // Once a full format has been taken, legacy ones are passed over unread; adding them would shift
  // the save indices of the full formats after them.
  if (has_full_cell_formats_) return;
  CellFormat format = CellFormat::FromLegacyXf(body.Get<LegacyXf>());
  if (version_ < kVersion) AdjustOldCellFormat(format);
  AddWithin(CellFormatTable::kMaxSize, saved_cell_formats_, format, body);
}

// kNoBlob passes, for a text value without a string, which Value hands on unchanged.
bool SavedTables::HasString(int save_index) const {
  return save_index >= kNoBlob && save_index < strings_.size();
}

bool SavedTables::IsSoundOrAbsent(Bytes tokens) const {
  const CodeLimits limits{strings_.size(), static_cast<int>(saved_names_.size()),
                          static_cast<int>(saved_books_.size())};
  return tokens.empty() || VerifyFormulaCode(tokens, limits);
}

// Has to run before Load, which empties tokens_ while the spans still refer to places in it.
bool SavedTables::IsSound() const {
  const auto is_sound = [&](Span span) { return IsSoundOrAbsent(Tokens(span)); };
  return std::ranges::all_of(code_spans_, is_sound) &&
         std::ranges::all_of(saved_names_, is_sound, &Name::code);
}

bool SavedTables::Load(bool with_formats) {
  loaded_ = true;
  if (!LoadBooks() || !LoadNames()) return ErrorStatus::Set(Error::OutOfMemory);
  if (!code_.SetSize(code_spans_.size())) return false;
  std::ranges::transform(code_spans_, code_.begin(),
                         [&](Span span) { return LoadCode(Tokens(span)).MoveToPool(); });
  tokens_ = {};
  if (mode_ == ImportMode::File) LoadFormatsOfFile();
  if (mode_ == ImportMode::Paste && with_formats) LoadFormatsOfPaste();
  // LoadCode reports a bad block through ErrorStatus and returns empty code, so the status has to
  // be asked at the end.
  return !ErrorStatus::IsPending();
}

bool SavedTables::LoadBooks() {
  for (Book& saved : saved_books_) {
    if (saved.path.empty()) {
      // The workbook itself needs an entry too, or the indices of the books after it would shift.
      books_.push_back(0);
      continue;
    }
    const std::u16string_view path = saved.path;
    const size_t name_start = FindBookNamePart(path);
    ExternalBook* book = workbook_.FindOrAddBook(
        path.substr(0, name_start), path.substr(name_start), mode_ == ImportMode::Paste);
    if (!book) return false;
    books_.push_back(book->index);
    for (const std::u16string& name : saved.sheet_names) {
      const std::optional<int> sheet = mode_ == ImportMode::File
                                           ? book->AddSheet(name)
                                           : workbook_.FindOrAddBookSheet(name, book->index);
      if (!sheet) return false;
      saved.sheets.push_back(*sheet);
    }
  }
  return true;
}

bool SavedTables::LoadNames() {
  NameTable& table = workbook_.names;
  const int first_new = table.size();
  std::unordered_map<std::u16string, int> existing;
  for (int index = 0; index < first_new; ++index)
    existing.emplace(ToLower(table[index].name), index);

  for (const Name& saved : saved_names_) {
    const auto found = existing.find(ToLower(saved.text));
    const std::optional<int> index =
        found != existing.end() ? found->second : table.Append({saved.text});
    if (!index) return false;
    // If the workbook has four names, a saved name that it knows as 2 and then a new one give {2,
    // 4}. In the loop below the new one alone takes its code.
    names_.push_back(*index);
  }
  // Only now is there an index for every name that such code may use.
  // The code of a name that the workbook has already is checked all the same, and left.
  for (size_t saved = 0; saved < names_.size(); ++saved) {
    OwnedCode code = LoadCode(Tokens(saved_names_[saved].code));
    if (names_[saved] >= first_new) table[names_[saved]].code = std::move(code);
  }
  return !ErrorStatus::IsPending();
}

void SavedTables::LoadFormatsOfFile() {
  NumberFormatTable& number_formats = workbook_.number_formats;
  // The built-in formats come first, then the old ones, and then each saved format that is set
  // goes to the place of its own save index. A cell format's number is therefore used as it
  // stands, without a map.
  workbook_.AddBuiltinNumberFormats();
  if (version_ < kVersion) AddOldNumberFormats(number_formats);
  for (int index = 0; index < std::ssize(saved_number_formats_); ++index) {
    const NumberFormat& saved = saved_number_formats_[index];
    const bool is_date_time = saved.kind == NumberFormat::Kind::DateTime;
    if (is_date_time) {
      workbook_.last_builtin_number_format = std::max(workbook_.last_builtin_number_format, index);
    }
    // A built-in date or time comes with the picture of the locale that wrote the file.
    if (!is_date_time || !builtin_format::IsDateTime(index)) number_formats.Set(index, saved);
  }

  // Cell formats keep their font numbers as well, so the fonts have to be added in file order.
  for (const FontRecord& font : saved_fonts_) workbook_.fonts.Add(font);
  if (saved_fonts_.empty()) workbook_.AddDefaultFonts();

  if (saved_cell_formats_.empty()) saved_cell_formats_.push_back(CellFormat::WorkbookDefault());
  for (CellFormat format : saved_cell_formats_) {
    if (!workbook_.fonts.HasIndex(format.font())) format.SetFont(0);
    if (!number_formats.HasIndex(format.number_format())) format.SetNumberFormat(0);
    cell_formats_.push_back(workbook_.cell_formats.Add(format));
  }
}

void SavedTables::LoadFormatsOfPaste() {
  const auto intern = [](auto& table, const auto& records) {
    std::vector<int> map;
    map.reserve(records.size());
    for (const auto& record : records) map.push_back(table.FindOrAdd(record));
    return map;
  };
  // Equal records may end up in one place, so both maps must be ready before the cell formats are
  // looked up. With the font map {0, 6}, a format with font 1 gets font 6, and is then sought in
  // the table in that form.
  const std::vector<int> fonts = intern(workbook_.fonts, saved_fonts_);
  const std::vector<int> number_formats = intern(workbook_.number_formats, saved_number_formats_);
  for (CellFormat& format : saved_cell_formats_) {
    format.SetFont(MapOrZero(fonts, format.font()));
    format.SetNumberFormat(MapOrZero(number_formats, format.number_format()));
  }
  cell_formats_ = intern(workbook_.cell_formats, saved_cell_formats_);
}

OwnedValue SavedTables::Value(const CellValue& saved) const {
  if (!saved.IsText() || saved.string_index() == kNoBlob) return saved;
  return CellValue::PooledText(strings_[saved.string_index()]);
}

int SavedTables::CellFormatIndex(int save_index) const {
  // kNoFormat is passed on as it is, since StoreCell leaves the target alone when an empty cell
  // has it, which format 0 would not do.
  return save_index == kNoFormat ? kNoFormat : MapOrZero(cell_formats_, save_index);
}

OwnedCode SavedTables::LoadCode(Bytes tokens) {
  if (tokens.empty()) return {};
  OwnedCode code = OwnedCode::FromTokens(tokens);
  // Another book that the workbook knew already may list its sheets in another order.
  for (const Token token : code) {
    if (!token.IsSheetReference()) continue;
    auto reference = token.operand<SheetRefOperand>();
    if (reference.book == 0) continue;
    // The book is still a save index here, so the sheets have to be translated before
    // RemapAfterLoad. If the saved book's sheets are {3, 5}, sheet 1 becomes 5, and a number
    // beyond the list stays.
    const std::vector<int>& sheets = saved_books_[reference.book].sheets;
    for (uint8_t* sheet : {&reference.first_sheet, &reference.last_sheet}) {
      if (*sheet < sheets.size()) *sheet = static_cast<uint8_t>(sheets[*sheet]);
    }
    token.SetOperand(reference);
  }
  if (code.RemapAfterLoad({strings_, names_, books_})) calls_volatile_function_ = true;
  // The deleted sheets are applied one after the other, to code that has been remapped. They have
  // to be set before Load, which already calls this for names and cells.
  for (const int sheet : deleted_sheets_) FixSheetRefsAfterDelete(code, sheet);
  if (!code_of_its_text_.Passes(code)) {
    ErrorStatus::Set(Error::FileRead);
    return {};
  }
  return code;
}

}  // namespace qalt::native
