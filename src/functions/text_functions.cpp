// The text functions. Lengths and positions count UTF-16 code units, and positions start at 1.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/function_table.h"
#include "engine/text/display_format.h"
#include "functions/families.h"
#include "functions/numeric.h"
#include "functions/numerics/rounding.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/numbers.h"
#include "model/foundation/text.h"
#include "platform/characters.h"

namespace qalt {
namespace {

using Text = std::u16string;

// Both constructors convert implicitly, so that a text function can return either a text or an
// ErrorValue directly.
struct TextResult {
  TextResult(Text text) : text(std::move(text)) {}
  TextResult(ErrorValue error) : error(error) {}

  Text text;
  std::optional<ErrorValue> error;
};

void PushResult(ValueStack& stack, const TextResult& result) {
  if (result.error) stack.SetPendingError(*result.error);
  // Text is pushed only when no error is pending, whether it came from this result or from reading
  // the arguments.
  if (stack.CheckPendingError()) stack.PushText(result.text);
}

// `count`, which is not negative, or as much of it as the text has.
size_t AtMostLength(const Text& text, int count) { return std::min<size_t>(count, text.size()); }

// ---- Parts of a text

double Len(const Text& text) { return static_cast<double>(text.size()); }

TextResult Mid(const Text& text, int start, int count) {
  if (start < 1 || count < 0) return ErrorValue::Val;
  // The start is clamped because substr throws beyond the end. Mid of "abc" from 5 starts at 3 and
  // gives an empty text; substr itself limits the count.
  return text.substr(AtMostLength(text, start - 1), count);
}

TextResult Left(const Text& text, std::optional<int> count) {
  // A negative count becomes !!Val in Mid.
  return Mid(text, 1, count.value_or(1));
}

TextResult Right(const Text& text, std::optional<int> count) {
  // This must precede AtMostLength, where a negative count would turn into a huge unsigned one. A
  // count of 5 on "abc" is cut to 3 and gives the whole text.
  if (count.value_or(1) < 0) return ErrorValue::Val;
  return text.substr(text.size() - AtMostLength(text, count.value_or(1)));
}

NumberResult Code(const Text& text) {
  if (text.empty()) return ErrorValue::Val;
  // One code unit, so a character outside the basic plane gives the first half of its surrogate
  // pair.
  return static_cast<double>(text.front());
}

TextResult Char(double code) {
  const int unit = TruncateToInt(code);
  if (unit < 1 || unit > std::numeric_limits<char16_t>::max()) return ErrorValue::Val;
  return Text(1, static_cast<char16_t>(unit));
}

// ---- Searching and replacing

CellValue Exact(const Text& a, const Text& b) { return CellValue::Logical(a == b); }

NumberResult Find(const Text& sought, const Text& text, std::optional<int> start) {
  const int from = start.value_or(1);
  // The start must lie on a unit of the text, so an empty text is !!Val even when the sought text
  // is empty too. In a longer text an empty sought text is found at the start itself.
  if (from < 1 || from > std::ssize(text)) return ErrorValue::Val;
  const size_t found = text.find(sought, from - 1);
  if (found == Text::npos) return ErrorValue::Val;
  return static_cast<double>(found + 1);
}

TextResult Replace(Text text, double start, double count, const Text& replacement) {
  // Tested as doubles, before truncation, and negated so that NaN fails too.
  if (!(start >= 1 && count >= 0)) return ErrorValue::Val;
  // Replacing 2 from 3 in "abcdef" with "X" works at offset 2 and gives "abXef". A start beyond
  // the end appends, and a count beyond the end stops there.
  return text.replace(AtMostLength(text, TruncateToInt(start - 1)), TruncateToInt(count),
                      replacement);
}

// As an occurrence number this means all of them, and it is also the most that are replaced.
constexpr int kEveryOccurrence = 9999;

// Builds a new text and searches only the old one, so that what was inserted is never matched
// again. Replacing "aa" by "b" in "aaa" matches at 0, goes on from 2 and gives "ba". `old_text`
// must not be empty, since the search would then never advance; Substitute sees to that.
TextResult SubstituteEvery(const Text& text, const Text& old_text, const Text& new_text) {
  Text result;
  size_t copied = 0;
  for (int replaced = 0; replaced < kEveryOccurrence; ++replaced) {
    const size_t found = text.find(old_text, copied);
    if (found == Text::npos) break;
    result.append(text, copied, found - copied).append(new_text);
    copied = found + old_text.size();
    // Checked after each replacement, so that the result stops growing soon after it passes the
    // limit.
    if (std::ssize(result) > kMaxTextLength) return ErrorValue::Val;
  }
  return result.append(text, copied);
}

TextResult Substitute(Text text, const Text& old_text, const Text& new_text,
                      std::optional<int> occurrence) {
  const int wanted = occurrence.value_or(kEveryOccurrence);
  // Nothing to look for, or an occurrence below 1, leaves the text as it is and is no error.
  if (old_text.empty() || wanted < 1) return text;
  if (wanted == kEveryOccurrence) return SubstituteEvery(text, old_text, new_text);

  // The occurrences that are passed over may overlap.
  size_t found = text.find(old_text);
  // Each step moves on by one unit and not by a whole match. The second "aa" in "aaa" is thus at
  // 1, and replacing it by "b" gives "ab".
  for (int number = 1; number < wanted && found != Text::npos; ++number) {
    found = text.find(old_text, found + 1);
  }
  if (found != Text::npos) text.replace(found, old_text.size(), new_text);
  return text;
}

// ---- Case and spacing

TextResult Lower(const Text& text) { return platform::ToLower(text); }
TextResult Upper(const Text& text) { return platform::ToUpper(text); }

TextResult Proper(Text text) {
  bool wants_capital = true;
  for (char16_t& c : text) {
    const bool is_capital = wants_capital && platform::IsLetter(c);
    c = is_capital ? platform::ToUpper(c) : platform::ToLower(c);
    // The wish for a capital outlasts anything but a letter, so "2nd" becomes "2Nd" and "(abc"
    // becomes "(Abc". After the capital only a space renews it: "jean-paul" becomes "Jean-paul".
    wants_capital = platform::IsSpace(c) || (wants_capital && !is_capital);
  }
  return text;
}

TextResult Trim(const Text& text) {
  Text trimmed(TrimBlanks(text));
  const auto both_blank = [](char16_t a, char16_t b) { return a == u' ' && b == u' '; };
  // Of each run of spaces inside the text one remains. The predicate holds for two spaces only, so
  // other repeated characters stay.
  trimmed.erase(std::unique(trimmed.begin(), trimmed.end(), both_blank), trimmed.end());
  return trimmed;
}

TextResult Clean(Text text) {
  // Drops the control characters below the space, tabs and line breaks among them.
  std::erase_if(text, [](char16_t c) { return c < u' '; });
  return text;
}

// ---- Building texts

TextResult Rept(const Text& text, int times) {
  constexpr size_t kLongest = 999;
  if (times < 0) return ErrorValue::Val;
  Text result;
  // Only whole copies are added, and a result that would be too long is cut short without an
  // error: 2 units repeat at most 499 times, to 998. An empty text ends the loop at once, however
  // large `times` is.
  for (; times > 0 && !text.empty() && result.size() + text.size() <= kLongest; --times)
    result += text;
  return result;
}

void Concatenate(ValueStack& stack) {
  Text joined;
  std::optional<ErrorValue> last_written_error = stack.pending_error();
  for (int i = 0; i < stack.argument_count(); ++i) {
    // The last argument is popped first, so each text goes in front of those before it.
    joined.insert(0, stack.PopStringIndex()->GetString());
    // The first error met while popping belongs to the last faulty argument as written. It is kept
    // here so that later pops cannot change which one is reported.
    if (!last_written_error) last_written_error = stack.pending_error();
  }
  PushResult(stack, last_written_error ? TextResult(*last_written_error) : std::move(joined));
}

void T(ValueStack& stack) {
  const OwnedValue value = stack.PopValue();
  // A value that is not text gives an empty text.
  PushResult(stack, Text(value->IsText() ? value->GetString() : u""));
}

// ---- Numbers

double Value(double number) { return number; }

double RoundToNegativeDecimals(double number, double decimals) {
  return RoundDecimal(number, TruncateToInt(decimals), Rounding::HalfAwayFromZero);
}

// Works on the first run of digits, from its right end, so that an insertion leaves the positions
// still to come unchanged. In "-1234567.89" the run spans 1 to 8; separators go in at 5 and then
// at 2, giving "-1,234,567.89". Offsets are used because inserting invalidates iterators.
void GroupThousands(Text& number) {
  constexpr int kGroupLength = 3;
  const auto digits = std::ranges::find_if(number, platform::IsDigit);
  const auto first = digits - number.begin();
  const auto end = std::find_if_not(digits, number.end(), platform::IsDigit) - number.begin();
  // Strictly greater, so that "123" gets no separator in front.
  for (auto at = end - kGroupLength; at > first; at -= kGroupLength) {
    number.insert(at, 1, CurrentLocale().thousands_separator);
  }
}

TextResult Fixed(double number, std::optional<double> places, std::optional<Logical> ungrouped) {
  constexpr int kUsualDecimals = 2;
  constexpr int kMostDecimals = 9;
  const double wanted = places.value_or(kUsualDecimals);
  const int decimals = std::clamp(TruncateToInt(wanted), 0, kMostDecimals);
  // Negative places round to the left of the point and show no decimals: 1250 with -2 rounds to
  // 1300. The test uses the number before clamping, which would have made it 0.
  const double rounded = wanted < 0 ? RoundToNegativeDecimals(number, wanted)
                                    : RoundDecimal(number, decimals, Rounding::HalfAwayFromZero);
  if (!std::isfinite(rounded)) return ErrorValue::Num;

  // What rounds to zero has no sign.
  Text text = FormatFixedDecimals(rounded == 0 ? 0 : rounded, decimals);
  // An omitted argument differs from True as well, so grouping is the default.
  if (ungrouped != Logical::True) GroupThousands(text);
  return text;
}

// Concatenate takes the stack itself because its argument count varies, and T because it must see
// what kind of value it was given.
constexpr HandlerRow kRows[] = {
    {Function::Len, Numeric<Len>},         {Function::Left, Numeric<Left>},
    {Function::Right, Numeric<Right>},     {Function::Mid, Numeric<Mid>},
    {Function::Code, Numeric<Code>},       {Function::Char, Numeric<Char>},
    {Function::Exact, Numeric<Exact>},     {Function::Find, Numeric<Find>},
    {Function::Replace, Numeric<Replace>}, {Function::Substitute, Numeric<Substitute>},
    {Function::Lower, Numeric<Lower>},     {Function::Upper, Numeric<Upper>},
    {Function::Proper, Numeric<Proper>},   {Function::Trim, Numeric<Trim>},
    {Function::Clean, Numeric<Clean>},     {Function::Rept, Numeric<Rept>},
    {Function::Concatenate, Concatenate},  {Function::T, T},
    {Function::Value, Numeric<Value>},     {Function::Fixed, Numeric<Fixed>},
};

}  // namespace

void InstallTextFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
