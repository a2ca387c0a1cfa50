// Conversion between UTF-16 and the 8-bit code pages of foreign files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qalt::platform {

using CodePage = uint32_t;

inline constexpr CodePage kWesternCodePage = 1252;
inline constexpr CodePage kUtf8CodePage = 65001;

// The code page of the user's language.
CodePage AnsiCodePage();
// Whether the host converts that code page, and plain English text is the same in it as in ASCII.
bool IsCodePageAvailable(CodePage code_page);

// A code page that is not available stands for the ANSI one.
//
// A byte that has no character keeps its number.
std::u16string FromCodePage(std::string_view bytes, CodePage code_page);
// A character that the code page lacks becomes '?'.
std::string ToCodePage(std::u16string_view text, CodePage code_page);

}  // namespace qalt::platform
