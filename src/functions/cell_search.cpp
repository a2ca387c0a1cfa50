/*
 * Prepares the areas and criteria that searches use. Both makers of a Criterion first let
 * TakeComparison shorten the text to its operand, which ParseConstant then turns into a value.
 */
#include "functions/cell_search.h"

#include "engine/compile/typed_input.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// Takes the comparison operator off the front of the text. Having none is the same as having "=".
TokenKind TakeComparison(std::u16string_view& text) {
  const ErrorAttempt attempt;
  Lexer lexer(text, Lexer::Mode::Constant);
  const TokenKind kind = lexer.Next();
  // Relies on the comparison kinds standing together in TokenKind, from Greater to NotEqual.
  if (kind != TokenKind::Equal && (kind < TokenKind::Greater || kind > TokenKind::NotEqual)) {
    return TokenKind::Equal;
  }
  // From ">5" this leaves "5". Without an operator the text stays untouched.
  text.remove_prefix(lexer.token_start() + lexer.spelling().size());
  return kind;
}

}  // namespace

std::optional<LocalArea> PopLocalArea(ValueStack& stack) {
  // Must be asked before the pop, which removes the argument.
  const bool is_reference = stack.Top().IsReference();
  const ReferenceArea area = stack.PopLocalReference();
  if (!is_reference || area.book != 0) return std::nullopt;
  const Sheet* sheet = CurrentWorkbook().SheetAt(area.first_sheet);
  if (!sheet) {
    stack.SetPendingError(ErrorValue::Ref);
    return std::nullopt;
  }
  return LocalArea{sheet, area.range.Normalized(), area.first_sheet != area.last_sheet};
}

SoughtValue::SoughtValue(OwnedValue value, bool wildcard) : value_(std::move(value)) {
  // Read from value_, as the parameter has been moved from.
  if (value_->IsText()) text_ = value_->GetString();
  is_pattern_ = wildcard && text_.find_first_of(u"*?") != std::u16string_view::npos;
}

Criterion Criterion::ForRange(const CellValue& written) {
  if (!written.IsText()) return {TokenKind::Equal, written, /*wildcard=*/false};
  std::u16string_view text = written.GetString();
  const TokenKind comparison = TakeComparison(text);
  return {comparison, ParseConstant(text).value, /*wildcard=*/true};
}

Criterion Criterion::ForDatabase(const CellValue& written) {
  std::u16string_view text = written.IsText() ? written.GetString() : u"";
  const TokenKind comparison = TakeComparison(text);
  // Keeps the value uncut, so "=5" is compared as that very text and not as the number 5.
  if (comparison == TokenKind::Equal) return {comparison, written, /*wildcard=*/false};
  return {comparison, ParseConstant(text).value, /*wildcard=*/false};
}

}  // namespace qalt
