// Small operations on UTF-16 text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace qalt {

constexpr bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Letters of any alphabet, digits and the underscore.
bool IsNameChar(char16_t c);

// A blank is character 32 alone; tabs stay.
std::u16string_view TrimLeadingBlanks(std::u16string_view text);
std::u16string_view TrimTrailingBlanks(std::u16string_view text);
std::u16string_view TrimBlanks(std::u16string_view text);

// Takes the text up to the next separator off the front of `rest`; nothing once `rest` is empty.
std::optional<std::u16string_view> TakeNextListItem(std::u16string_view& rest, char16_t separator);

// Negative, zero or positive, comparing the lower-case forms of the code units.
int CompareNoCase(std::u16string_view a, std::u16string_view b);
inline bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}
std::u16string ToUpperCase(std::u16string_view text);
std::u16string ToLowerCase(std::u16string_view text);

// Matches the whole text: "*" is any run of characters and "?" any one character.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view text);
bool WildcardMatchNoCase(std::u16string_view pattern, std::u16string_view text);

// The check value of a workbook password, as the native file stores it.
uint32_t HashWideString(std::u16string_view text);

std::u16string FromAscii(std::string_view text);
std::u16string IntToText(int64_t number);
// Puts the arguments in place of the pattern's "%s", "%d" and "%i", in order.
std::u16string FormatText(std::u16string_view pattern,
                          std::initializer_list<std::u16string_view> arguments);
// The text between two `quote`s, with each `quote` inside it doubled.
std::u16string QuoteText(std::u16string_view text, char16_t quote = u'"');

}  // namespace qalt
