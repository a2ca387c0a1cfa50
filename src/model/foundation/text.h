// Small operations on UTF-16 text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/characters.h"

namespace qalt {

using platform::CompareNoCase;
using platform::EqualsNoCase;
using platform::IsDigit;
using platform::ToLower;
using platform::ToUpper;

inline bool IsNameChar(char16_t c) { return platform::IsLetterOrDigit(c) || c == u'_'; }

// A blank is character 32 alone; tabs stay.
std::u16string_view TrimLeadingBlanks(std::u16string_view text);
std::u16string_view TrimTrailingBlanks(std::u16string_view text);
std::u16string_view TrimBlanks(std::u16string_view text);

// Takes the text up to the next separator off the front of `rest`; nothing once `rest` is empty.
std::optional<std::u16string_view> TakeNextListItem(std::u16string_view& rest, char16_t separator);

// Matches the whole text: "*" is any run of characters and "?" any one character.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view text);
bool WildcardMatchNoCase(std::u16string_view pattern, std::u16string_view text);

// The check value of a workbook password, as the native file stores it.
uint32_t HashWideString(std::u16string_view text);

std::u16string FromAscii(std::string_view text);
std::u16string IntToText(int64_t number);
// A whole number with an optional minus, between optional blanks. Nothing for any other text.
std::optional<int> TextToInt(std::u16string_view text);
// Puts the arguments in place of the pattern's "%s", "%d" and "%i", in order.
std::u16string FormatText(std::u16string_view pattern,
                          std::initializer_list<std::u16string_view> arguments);
// The text between two `quote`s, with each `quote` inside it doubled.
std::u16string QuoteText(std::u16string_view text, char16_t quote = u'"');

}  // namespace qalt
