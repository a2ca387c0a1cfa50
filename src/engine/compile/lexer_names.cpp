// The lexer's steps for names, cell references, sheets and books.
#include <algorithm>

#include "engine/compile/lexer.h"
#include "engine/function_table.h"
#include "model/foundation/paths.h"
#include "model/foundation/text.h"
#include "model/workbook.h"
#include "platform/characters.h"

namespace qalt {
namespace {

constexpr size_t kNowhere = std::u16string_view::npos;

constexpr std::pair<std::u16string_view, TokenKind> kKeywords[] = {
    {u"then", TokenKind::Then},   {u"else", TokenKind::Else}, {u"end", TokenKind::End},
    {u"while", TokenKind::While}, {u"do", TokenKind::Do},     {u"elsif", TokenKind::Elsif},
    {u"for", TokenKind::For},     {u"to", TokenKind::To},     {u"step", TokenKind::Step},
};

// Gives the index of the book, which is added if the workbook does not know it yet. Without a book
// the error is set here, so callers need only stop.
std::optional<int> FindBook(std::u16string_view directory, std::u16string_view file_name) {
  const ExternalBook* book = CurrentWorkbook().FindOrAddBook(directory, file_name);
  if (book) return book->index;
  ErrorStatus::Set(Error::FormulaTooComplex);
  return std::nullopt;
}

std::optional<int> FindSheet(int book, std::u16string_view name) {
  // An empty name is turned away before the lookup, which can add a sheet.
  return name.empty() ? std::nullopt : CurrentWorkbook().FindOrAddBookSheet(name, book);
}

}  // namespace

// Only the first token counts. B5 reads as a cell and "then" as a keyword, so neither is free; a
// word that already names a sheet and has no other meaning is.
bool Lexer::IsFreeForSheet(std::u16string_view word) {
  const ErrorAttempt attempt;
  Lexer lexer(word, Mode::Formula);
  return lexer.Next() == TokenKind::UnknownName || lexer.token().Is(NameKind::Sheet);
}

// Tries the meanings in a fixed order: cell reference, true or false, then whatever LookUpName
// finds, and a sheet last. A sheet goes before all but the cell reference when a "!" or ":"
// follows its name.
void Lexer::ScanName() {
  const bool uses_workbook = mode_ != Mode::Constant;
  if (uses_workbook && ScanCellReference() == Error::None) return;

  // A failed reference may have read some letters or even a whole first corner. In A1:Total! the
  // second corner fails, and A1 is then read again as the first sheet of a span.
  cursor_ = token_start_;
  // Empty when the text starts with an apostrophe or a bracket, which leads past the lookups to
  // the sheet steps below.
  std::u16string_view name = ReadWhile(IsNameChar);
  if (uses_workbook) ReadDottedName(name);
  const bool is_sheet = uses_workbook && !name.empty() && CurrentWorkbook().FindSheet(name);
  // A sheet may share its name with anything else a formula names, and nothing else is followed
  // by "!", or by the ":" that ends the first of a span of sheets.
  if (!is_sheet || (Peek() != u'!' && Peek() != u':')) {
    if (const bool is_true = EqualsNoCase(name, u"true"); is_true || EqualsNoCase(name, u"false")) {
      return SetConstant(TokenKind::Logical, CellValue::Logical(is_true));
    }
    token_.kind = TokenKind::UnknownName;
    if (!uses_workbook || (!name.empty() && LookUpName(name))) return;
    // A word that nothing knows is no error here; it stays an UnknownName for the caller to judge.
    if (!name.empty() && !is_sheet) return;
  }

  cursor_ = token_start_;
  if (Peek() == u'\'') {
    ScanQuotedSheets();
  } else {
    ScanSheets();
  }
}

// Tries ever longer names and keeps the longest one defined. With a.b.c defined and a.b not, the
// search still goes past a.b and takes the whole. The cursor moves only on a match, so otherwise
// the name stays as it was read.
void Lexer::ReadDottedName(std::u16string_view& name) {
  for (size_t end = cursor_; end < text_.size() && text_[end] == u'.';) {
    const size_t part = end + 1;
    for (end = part; end < text_.size() && IsNameChar(text_[end]);) ++end;
    if (end == part) return;
    const std::u16string_view longer = text_.substr(token_start_, end - token_start_);
    if (!CurrentWorkbook().names.Find(longer)) continue;
    name = longer;
    cursor_ = end;
  }
}

// The first table that knows the name wins: functions, keywords, defined names, variables, then
// tasks. A defined name that is spelled like a function is therefore never reached from here.
bool Lexer::LookUpName(std::u16string_view name) {
  const auto found = [this](NameKind kind, std::optional<int> index) {
    if (!index) return false;
    token_.kind = TokenKind::Name;
    token_.name_kind = kind;
    token_.index = *index;
    return true;
  };
  if (const std::optional<Function> function = FindFunction(name)) {
    return found(NameKind::Function, FunctionIndex(*function).value());
  }
  for (const auto& [word, kind] : kKeywords) {
    if (!EqualsNoCase(name, word)) continue;
    token_.kind = kind;
    return true;
  }
  const Workbook& book = CurrentWorkbook();
  return found(NameKind::DefinedName, book.names.Find(name)) ||
         found(NameKind::Variable, book.task_variables.Find(name)) ||
         found(NameKind::Task, book.tasks.FindByName(name));
}

Error Lexer::ScanCellReference() {
  token_.kind = TokenKind::Cell;
  token_.area = {};
  if (const Error error = ScanCorner(token_.area.first); error != Error::None) return error;
  // A colon or two dots join the corners of an area; after a single dot the reference is still one
  // cell.
  if (Peek() != u':' && (Peek() != u'.' || Peek(1) != u'.')) return Error::None;
  ++cursor_;
  Skip(u'.');
  token_.kind = TokenKind::Area;
  return ScanCorner(token_.area.second);
}

// Both parts are read before the corner is written. It starts out absolute, and each part without
// a "$" is then made relative to the origin: $B3 keeps its column fixed and counts its row from
// the origin.
Error Lexer::ScanCorner(RefOperand& corner) {
  CellPosition at;
  const bool absolute_column = Skip(u'$');
  if (const Error error = ScanColumnLetters(at.column); error != Error::None) return error;
  const bool absolute_row = Skip(u'$');
  if (const Error error = ScanRowNumber(at.row); error != Error::None) return error;

  corner = RefOperand::Absolute(at);
  if (!absolute_column) MakeRefColumnRelative(corner, origin_.column);
  if (!absolute_row) MakeRefRowRelative(corner, origin_.row);
  return Error::None;
}

// Letters count from A as 1, with no zero digit: AB is 1 * 26 + 2 = 28, stored as column 27. The
// limit is checked at each letter, so a long word cannot overflow the number.
Error Lexer::ScanColumnLetters(int& column) {
  int number = 0;
  for (const char16_t letter : ReadWhile(platform::IsAsciiLetter)) {
    number = number * kColumnLetterCount + (ToUpper(letter) - u'A' + 1);
    if (number > kColumnCount) return Error::InvalidColumn;
  }
  column = number - 1;
  return number == 0 ? Error::ColumnExpected : Error::None;
}

Error Lexer::ScanRowNumber(int& row) {
  if (!IsDigit(Peek())) return Error::RowExpected;
  // A leading zero is refused too, so A01 is no reference.
  if (Peek() == u'0') return Error::RowIsZero;
  // ReadDigits stops growing at a ceiling, so a very long row number ends as RowTooBig instead of
  // overflowing.
  row = ReadDigits() - 1;
  return row > kLastRow ? Error::RowTooBig : Error::None;
}

void Lexer::ScanSheets() {
  const std::optional<int> book = ScanBookPrefix();
  // The prefix has already set its error.
  if (!book) return;
  const std::optional<int> first = ScanSheetName(*book);
  // A single sheet is kept as a span from itself to itself.
  const std::optional<int> last = Skip(u':') ? ScanSheetName(*book) : first;
  if (!SetSheets(*book, first, last)) ErrorStatus::Set(Error::SheetNameExpected);
}

std::optional<int> Lexer::ScanBookPrefix() {
  // Zero stands for this workbook.
  if (!Skip(u'[')) return 0;
  const std::u16string_view file_name = ReadWhile([](char16_t c) { return c != u']'; });
  if (Skip(u']')) return FindBook({}, file_name);
  ErrorStatus::Set(Error::UnexpectedCharacter);
  return std::nullopt;
}

std::optional<int> Lexer::ScanSheetName(int book) { return FindSheet(book, ReadWhile(IsNameChar)); }

void Lexer::ScanQuotedSheets() {
  ReadQuoted(token_.text);
  const std::u16string_view content = token_.text;
  // A sheet of this workbook comes first, since its name may hold brackets too.
  if (MatchSheets(0, content)) return;
  if (content.find(u'[') != kNowhere) {
    // The last "]" ends the file name, and the search for its "[" starts at the file name part,
    // since directories and files may hold brackets of their own. From \a[1]\[b[2].xls]S come the
    // directory \a[1]\, the file b[2].xls and the sheet S.
    const size_t close = content.rfind(u']');
    const std::u16string_view path = content.substr(0, close);
    const size_t open = path.find(u'[', FindFileNamePart(path.substr(0, path.rfind(u'['))));
    if (close == kNowhere || open == kNowhere) {
      ErrorStatus::Set(Error::UnexpectedCharacter);
      return;
    }
    const std::optional<int> book = FindBook(path.substr(0, open), path.substr(open + 1));
    if (book && MatchSheets(*book, content.substr(close + 1))) return;
  }
  ErrorStatus::Set(Error::SheetNameExpected);
}

// `names` is one sheet, or two around a colon. A sheet of this workbook may have colons of its own.
bool Lexer::MatchSheets(int book, std::u16string_view names) {
  const auto find = [book](std::u16string_view name) {
    // Looking up cuts a name to length, which would make the first of two pass for both.
    const bool is_cut = book == 0 && name.size() > kMaxSheetNameLength;
    return is_cut ? std::nullopt : FindSheet(book, name);
  };
  size_t colon = names.find(u':');
  // With another book a text with a colon is not tried whole, since the lookup could add it as one
  // sheet.
  if (book == 0 || colon == kNowhere) {
    if (const std::optional<int> only = find(names)) return SetSheets(book, only, only);
  }
  // Each colon in turn is taken as the divider: a:b:c is tried as a with b:c, then as a:b with c.
  for (; colon != kNowhere; colon = names.find(u':', colon + 1)) {
    const std::optional<int> first = find(names.substr(0, colon));
    if (first && SetSheets(book, first, find(names.substr(colon + 1)))) return true;
  }
  return false;
}

bool Lexer::SetSheets(int book, std::optional<int> first, std::optional<int> last) {
  // The token is left alone when a sheet is missing, so MatchSheets can go on to its next attempt.
  if (!first || !last) return false;
  token_.kind = TokenKind::Name;
  token_.name_kind = NameKind::Sheet;
  token_.book = book;
  // Another file's sheets are numbered in the order they were named, which says nothing of the
  // order in the file; the span is kept as typed.
  const bool in_order = book != 0 || *first <= *last;
  // In this workbook a span typed backwards is turned round: indexes 4 and 2 become 2 and 4.
  token_.first_sheet = in_order ? *first : *last;
  token_.last_sheet = in_order ? *last : *first;
  return true;
}

}  // namespace qalt
