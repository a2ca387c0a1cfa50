// The words and letters of Excel's format strings, which their reader and their writer share.
#pragma once

#include <string_view>

#include "platform/characters.h"

namespace qalt::format_codes {

inline constexpr std::u16string_view kGeneral = u"General";
inline constexpr std::u16string_view kAmPm = u"AM/PM";
inline constexpr char16_t kPictureQuote = u'\'';
inline constexpr size_t kShortestName = 3;  // "ddd" and "mmm" ask for names, not numbers.

inline bool IsOneOf(char16_t c, std::u16string_view set) { return set.find(c) != set.npos; }

// How often the first character stands at the start of the text, in either case.
inline size_t RunLength(std::u16string_view text) {
  size_t length = 1;
  while (length < text.size() && platform::ToLower(text[length]) == platform::ToLower(text[0]))
    ++length;
  return length;
}

// Excel's spelling of a run of one letter; empty for a letter that means nothing in the picture.
inline std::u16string_view DateCode(char16_t letter, size_t length) {
  if (letter == u'd' && length < kShortestName) return u"d";
  if (letter == u'd') return length == kShortestName ? u"ddd" : u"dddd";
  if (letter == u'm') return length < kShortestName ? u"m" : u"mmm";
  if (letter == u'y') return length < kShortestName ? u"yy" : u"yyyy";
  return {};
}

}  // namespace qalt::format_codes
