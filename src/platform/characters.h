// Classes and case of UTF-16 units, the same in every locale, and conversion to and from UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qalt::platform {

namespace unicode {
char16_t ToUpper(char16_t unit);
char16_t ToLower(char16_t unit);
bool IsLetter(char16_t unit);
bool IsSpace(char16_t unit);
// Whether the character hides, turns or stands in for other text where it is drawn: a control, a
// format or direction mark, a line or paragraph separator, a letter drawn blank, or half of a
// broken pair.
bool IsUnseen(char32_t code_point);
}  // namespace unicode

constexpr bool IsAscii(char16_t unit) { return unit < 0x80; }
constexpr bool IsAsciiUpper(char16_t unit) { return unit >= u'A' && unit <= u'Z'; }
constexpr bool IsAsciiLower(char16_t unit) { return unit >= u'a' && unit <= u'z'; }
constexpr bool IsAsciiLetter(char16_t unit) { return IsAsciiUpper(unit) || IsAsciiLower(unit); }
// Only '0' to '9', so that `unit - '0'` is always the digit's value.
constexpr bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
inline constexpr char16_t kFirstHighSurrogate = 0xD800;
inline constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr bool IsHighSurrogate(char16_t unit) {
  return unit >= kFirstHighSurrogate && unit < kFirstLowSurrogate;
}
constexpr bool IsLowSurrogate(char16_t unit) {
  return unit >= kFirstLowSurrogate && unit <= 0xDFFF;
}
// The character that a high and a low surrogate stand for together.
constexpr char32_t CodePointOf(char16_t high, char16_t low) {
  constexpr char32_t kFirstSupplementary = 0x10000;
  constexpr int kLowBits = 10;
  return kFirstSupplementary + (static_cast<char32_t>(high - kFirstHighSurrogate) << kLowBits) +
         static_cast<char32_t>(low - kFirstLowSurrogate);
}

inline bool IsLetter(char16_t unit) {
  return IsAscii(unit) ? IsAsciiLetter(unit) : unicode::IsLetter(unit);
}
inline bool IsLetterOrDigit(char16_t unit) { return IsDigit(unit) || IsLetter(unit); }
// Blanks, tabs and line breaks of any script.
inline bool IsSpace(char16_t unit) {
  return IsAscii(unit) ? unit == u' ' || (unit >= u'\t' && unit <= u'\r') : unicode::IsSpace(unit);
}

// One unit for one: a letter whose other case would be longer stays as it is.
inline char16_t ToUpper(char16_t unit) {
  if (!IsAscii(unit)) return unicode::ToUpper(unit);
  return IsAsciiLower(unit) ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}
inline char16_t ToLower(char16_t unit) {
  if (!IsAscii(unit)) return unicode::ToLower(unit);
  return IsAsciiUpper(unit) ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}
std::u16string ToUpper(std::u16string_view text);
std::u16string ToLower(std::u16string_view text);

// Orders two texts by their lower-case units: negative, zero or positive.
int CompareNoCase(std::u16string_view a, std::u16string_view b);
inline bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// Whatever is malformed becomes a replacement character.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

}  // namespace qalt::platform
