/*
 * Writes references with their sheet prefix, and reads such text back into a ReferenceArea.
 * Reading has two ways: given an origin, the text is compiled and evaluated like a formula, so
 * that an expression yielding a reference will do; failing that, or without an origin, the lexer
 * reads it as a plain cell or area with an optional sheet.
 */
#include "engine/text/reference_text.h"

#include <algorithm>

#include "engine/compile/compiler.h"
#include "engine/interpreter.h"
#include "model/foundation/text.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// "My Sheet" and "2024" are no words, the first for its blank and the second for its leading
// digit, so a prefix with either is quoted.
bool IsWord(std::u16string_view name) {
  return !name.empty() && !IsDigit(name.front()) && std::ranges::all_of(name, IsNameChar);
}

std::u16string_view SheetName(int book, int index) {
  const CellSource* sheet = CurrentWorkbook().GetBookSheet(book, index);
  return sheet ? std::u16string_view(sheet->name) : u"ErrRef";
}

std::optional<ReferenceArea> EvaluateReference(std::u16string_view text, CellOrigin origin) {
  const ErrorAttempt attempt;
  const OwnedCode code = CompileToCode(text, origin);
  if (!code) return std::nullopt;
  // Dereference::No keeps the reference itself as the result, where the value of its cells would
  // be of no use.
  const std::optional<OwnedValue> result =
      CurrentInterpreter().EvaluateNested(code, origin, Dereference::No);
  if (!result || !(*result)->IsReference()) return std::nullopt;
  ReferenceArea reference = (*result)->ToReference(origin.sheet);
  // Only the first sheet of a span is kept: Sheet1:Sheet3 becomes Sheet1.
  reference.last_sheet = reference.first_sheet;
  return reference;
}

std::optional<ReferenceArea> ParsePlainReference(std::u16string_view text) {
  ReferenceArea reference;
  Lexer lexer(text, Lexer::Mode::Formula);
  // This must stay a reference, since it shows the lexer's current lexeme, which changes with each
  // Next. The sheet fields are therefore copied before the lexer moves on.
  const Lexeme& token = lexer.token();
  lexer.Next();
  if (token.Is(NameKind::Sheet)) {
    reference = {token.book, token.first_sheet, token.last_sheet};
    if (lexer.Next() != TokenKind::Exclamation) ErrorStatus::Set(Error::ExclamationMarkExpected);
    lexer.Next();
  }
  if (token.kind == TokenKind::Cell) {
    reference.range = CellRange::Of(ResolveRelativeCellRef(token.area.first, {}));
  } else if (token.kind == TokenKind::Area) {
    reference.range = ResolveRelativeAreaRef(token.area, {});
  } else {
    return std::nullopt;
  }
  return reference;
}

}  // namespace

std::u16string SheetPrefixText(int book, int first_sheet, int last_sheet) {
  const std::u16string_view first = SheetName(book, first_sheet);
  const std::u16string_view last = SheetName(book, last_sheet);
  bool is_plain = IsWord(first) && IsWord(last);
  std::u16string text;
  const ExternalBookList& books = CurrentWorkbook().external_books;
  // Book 0, an index outside the list and an empty slot all give a prefix without a book.
  if (book != 0 && books.HasIndex(book) && books[book]) {
    const ExternalBook& other = *books[book];
    text = other.directory + u'[' + other.file_name + u']';
    is_plain &= other.directory.empty() && other.file_name.find(u']') == std::u16string::npos;
  } else {
    // Without a book in brackets the prefix begins with the sheet name itself, so the lexer has a
    // say on whether that name can stand unquoted.
    is_plain = is_plain && Lexer::IsFreeForSheet(first);
  }
  text += first;
  if (last_sheet != first_sheet) text.append(u":").append(last);
  // One pair of quotes goes round directory, book and sheets together; the "!" stays outside.
  return (is_plain ? text : QuoteText(text, u'\'')) + u'!';
}

std::u16string ReferenceToText(const ReferenceArea& reference, Addressing addressing) {
  std::u16string range = reference.range.ToText(addressing);
  if (!reference.NamesSheet()) return range;
  return SheetPrefixText(reference.book, reference.first_sheet, reference.last_sheet) + range;
}

std::optional<ReferenceArea> ParseReferenceText(std::u16string_view text,
                                                std::optional<CellOrigin> origin) {
  const std::optional<ReferenceArea> result =
      origin ? EvaluateReference(text, *origin) : std::nullopt;
  return result ? result : ParsePlainReference(text);
}

}  // namespace qalt
