/*
 * Decides what typed text means. ReadNonText runs the lexer in its Constant mode and accepts a
 * value only if it fills the whole text; the other readers build on it and differ in what they do
 * with the rest. ParseInput sends text that starts with "=" to the compiler and everything else to
 * ParseConstant, which falls back to a text.
 */
#include "engine/compile/typed_input.h"

#include <algorithm>
#include <cmath>

#include "engine/compile/compiler.h"
#include "engine/compile/lexer.h"
#include "model/formats/number_format.h"
#include "model/foundation/numbers.h"
#include "model/foundation/string_array.h"
#include "model/foundation/text.h"

namespace qalt {
namespace {

struct Reading {
  CellValue value;  // Empty for a text.
  std::optional<int> format_hint;
};

// A date with a time gets one format, whether or not seconds or a designator were written; those
// matter only for a time alone.
int FormatFor(DateFlags written) {
  if (written.has_date) {
    return written.has_time ? builtin_format::DateAndTime : builtin_format::ShortDate;
  }
  if (written.has_seconds) {
    return written.has_am_pm ? builtin_format::Time12WithSeconds
                             : builtin_format::Time24WithSeconds;
  }
  return written.has_am_pm ? builtin_format::Time12 : builtin_format::Time24;
}

Reading ReadNonText(std::u16string_view text) {
  const ErrorAttempt attempt;
  Lexer lexer(text, Lexer::Mode::Constant);
  TokenKind kind = lexer.Next();
  const bool negative = kind == TokenKind::Minus;
  if (negative || kind == TokenKind::Plus) {
    kind = lexer.Next();
    // A sign may stand only before a number, so a signed date or logical value stays a text.
    if (kind != TokenKind::Number) return {};
  }
  if (kind != TokenKind::Number && kind != TokenKind::Logical && kind != TokenKind::DateTime) {
    return {};
  }

  Reading reading{lexer.token().constant};
  if (kind == TokenKind::DateTime) reading.format_hint = FormatFor(lexer.token().date_flags);
  // Subtracting from 0 keeps "-0" from becoming a negative zero.
  if (negative) reading.value = CellValue::Number(0 - reading.value.number());
  // This call also steps past the value, so it is needed even without a percent sign. 50% gives
  // 0.5; a "%" after a date stays the current token and makes the end test below fail.
  if (lexer.Next() == TokenKind::Percent && kind == TokenKind::Number) {
    reading = {CellValue::Number(reading.value.number() / kPercentPerWhole),
               builtin_format::Percent};
    lexer.Next();
  }
  // The lexer reports the end of the text after an error too, so the kind alone does not prove
  // success.
  return lexer.kind() == TokenKind::EndOfText && !attempt.failed() ? reading : Reading{};
}

}  // namespace

CellValue ParseNonText(std::u16string_view text) { return ReadNonText(text).value; }

ParsedInput ParseConstant(std::u16string_view text) {
  if (text.empty()) return {};
  // A leading apostrophe forces a text and is dropped: '12 becomes the text 12.
  if (text.starts_with(u'\'')) return {OwnedValue::Text(text.substr(1))};
  const Reading reading = ReadNonText(text);
  if (reading.value.IsEmpty()) return {OwnedValue::Text(text)};
  return {reading.value, reading.format_hint};
}

std::optional<ParsedInput> CellValue::ParseInput(std::u16string_view text, CellOrigin origin) {
  if (!text.starts_with(u'=')) return ParseConstant(text);
  std::optional<OwnedValue> formula = CompileFormula(text, origin);
  if (!formula) return std::nullopt;
  return ParsedInput{std::move(*formula)};
}

std::optional<double> ParseNumberText(std::u16string_view text) {
  const CellValue value = ParseNonText(text);
  return value.IsNumber() ? std::optional(value.number()) : std::nullopt;
}

std::optional<double> ParseWholeDate(std::u16string_view text) {
  const CellValue value = ParseNonText(text);
  const bool is_whole = value.IsDateTime() && value.number() == std::trunc(value.number());
  return is_whole ? std::optional(value.number()) : std::nullopt;
}

bool StringArray::ContainsValue(const CellValue& value) const {
  if (value.IsText()) return ContainsText(value.GetString());
  return std::ranges::any_of(*this, [&](const std::u16string& item) {
    const CellValue read = ParseNonText(item);
    // An item that reads as no value matches only an empty value, and only if it is blank.
    return read.IsEmpty() ? value.IsEmpty() && TrimBlanks(item).empty() : read.EqualsExact(value);
  });
}

}  // namespace qalt
