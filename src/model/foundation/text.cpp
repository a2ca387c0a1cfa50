/*
 * Trims, splits, matches, hashes, converts and quotes UTF-16 text. Trimming and list splitting
 * work on views and copy nothing, so their results last only as long as the caller's text. Both
 * wildcard functions share Match and differ only in how they compare two characters. Functions
 * that can fail return an empty optional.
 */
#include "model/foundation/text.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace qalt {
namespace {

// After a mismatch only the last "*" needs to take one more character, so nothing recurses.
template <typename Equal>
bool Match(std::u16string_view pattern, std::u16string_view text, Equal equal) {
  size_t in_pattern = 0;
  size_t in_text = 0;
  std::optional<size_t> after_star;
  size_t star_end = 0;
  while (in_text < text.size()) {
    const bool has_more = in_pattern < pattern.size();
    if (has_more && pattern[in_pattern] == u'*') {
      // Remembers where the pattern goes on after the star, which at first takes no characters.
      after_star = ++in_pattern;
      star_end = in_text;
    } else if (has_more &&
               (pattern[in_pattern] == u'?' || equal(pattern[in_pattern], text[in_text]))) {
      ++in_pattern;
      ++in_text;
    } else if (after_star) {
      // The star takes one more character and matching resumes behind it. With "*ab" and "aab",
      // the second "a" fails against "b", so the star takes the first "a" and "ab" then fits.
      in_pattern = *after_star;
      in_text = ++star_end;
    } else {
      return false;
    }
  }
  // The text is used up, so whatever is left of the pattern must be stars, which match nothing at
  // all.
  return pattern.find_first_not_of(u'*', in_pattern) == std::u16string_view::npos;
}

}  // namespace

std::u16string_view TrimLeadingBlanks(std::u16string_view text) {
  while (text.starts_with(u' ')) text.remove_prefix(1);
  return text;
}

std::u16string_view TrimTrailingBlanks(std::u16string_view text) {
  while (text.ends_with(u' ')) text.remove_suffix(1);
  return text;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  return TrimLeadingBlanks(TrimTrailingBlanks(text));
}

std::optional<std::u16string_view> TakeNextListItem(std::u16string_view& rest, char16_t separator) {
  if (rest.empty()) return std::nullopt;
  // Without a separator, find gives npos and the item is all of `rest`.
  const std::u16string_view item = rest.substr(0, rest.find(separator));
  // Drops the separator too, but no more than there is. "a,,b" gives an empty middle item, while
  // "a," gives just "a".
  rest.remove_prefix(std::min(item.size() + 1, rest.size()));
  return item;
}

bool WildcardMatch(std::u16string_view pattern, std::u16string_view text) {
  return Match(pattern, text, std::equal_to());
}

bool WildcardMatchNoCase(std::u16string_view pattern, std::u16string_view text) {
  return Match(pattern, text, [](char16_t a, char16_t b) { return ToUpper(a) == ToUpper(b); });
}

uint32_t HashWideString(std::u16string_view text) {
  // Files hold the result, so the weights, the powers of this prime, must never change.
  constexpr uint32_t kBase = 16777619;
  uint32_t hash = 0;
  uint32_t weight = 1;
  // The weight is multiplied before use, so the first character counts kBase times and the second
  // kBase squared. Unsigned arithmetic wraps at 32 bits, which is part of the result.
  for (const char16_t unit : text) hash += unit * (weight *= kBase);
  return hash;
}

std::u16string FromAscii(std::string_view text) { return {text.begin(), text.end()}; }

std::u16string IntToText(int64_t number) { return FromAscii(std::to_string(number)); }

std::optional<int> TextToInt(std::u16string_view text) {
  const std::string digits = platform::ToUtf8(TrimBlanks(text));
  const char* end = digits.data() + digits.size();
  int number = 0;
  const auto [stop, error] = std::from_chars(digits.data(), end, number);
  // Requiring the end refuses "12x"; an empty text or a number outside int sets the error.
  return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

std::u16string FormatText(std::u16string_view pattern,
                          std::initializer_list<std::u16string_view> arguments) {
  std::u16string text;
  const auto* argument = arguments.begin();
  while (!pattern.empty()) {
    const std::u16string_view ahead = pattern.substr(0, 2);
    // Once the arguments run out, remaining placeholders are copied as they stand. Inserted text
    // is not scanned again, so a "%s" inside an argument stays.
    if (argument != arguments.end() && (ahead == u"%s" || ahead == u"%d" || ahead == u"%i")) {
      text += *argument++;
      pattern.remove_prefix(ahead.size());
    } else {
      text += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return text;
}

std::u16string QuoteText(std::u16string_view text, char16_t quote) {
  std::u16string quoted(1, quote);
  for (const char16_t c : text) quoted.append(c == quote ? 2 : 1, c);
  return quoted += quote;
}

}  // namespace qalt
