// The strings of Excel's and Pocket Excel's records.
//
// A Unicode string is a length, a flags byte and characters of 8 or 16 bits, perhaps with runs of
// rich text and a phonetic block. A byte string is a length and bytes in the workbook's code page.
#pragma once

#include <string>
#include <string_view>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/excel/biff.h"

namespace qalt {

// The size of the length before a string.
enum class Prefix { U8 = 1, U16 = 2 };

// What follows the length of a Unicode string, up to its characters.
struct UnicodeHeader {
  static constexpr uint8_t kWide = 0x01;
  static constexpr uint8_t kPhonetic = 0x04;
  static constexpr uint8_t kRichText = 0x08;

  template <typename Reader>
  static UnicodeHeader Read(Reader& in) {
    constexpr size_t kRunSize = 4;
    const uint8_t flags = in.U8();
    const size_t runs = flags & kRichText ? in.U16() : 0;
    const size_t phonetic_size = flags & kPhonetic ? in.U32() : 0;
    return {UnitSize(flags), runs * kRunSize + phonetic_size};
  }
  static size_t UnitSize(uint8_t flags) { return flags & kWide ? sizeof(char16_t) : 1; }

  size_t unit_size;
  size_t trailer_size;  // What follows the characters.
};

// The longest start of the text that has at most `length` units and splits no character.
std::u16string_view CutText(std::u16string_view text, size_t length);

std::u16string WorkbookCodePageToWide(std::string_view bytes);
// Notes the text's characters for a save that is watched.
std::string WideToWorkbookCodePage(std::u16string_view text);
// Notes nothing, for a text that the file holds once more.
std::string ToWorkbookCodePage(std::u16string_view text);
// Makes a file's code page the workbook's, if it is one that converts.
void AdoptCodePage(int code_page);

// Each of these cuts a text that is too long for its length.
void WriteUnicodeStringU8(std::u16string_view text, ByteWriter& out);
void WriteUnicodeStringU16(std::u16string_view text, ByteWriter& out);
void WriteByteStringU8(std::u16string_view text, ByteWriter& out);
void WriteByteStringU16(std::u16string_view text, ByteWriter& out);
// A byte string in BIFF5, else a Unicode string.
void WriteStringU8(Dialect dialect, std::u16string_view text, ByteWriter& out);
// At most 255 characters. A byte string in BIFF5, else a Unicode string with a length of 16 bits.
void WriteShortString(Dialect dialect, std::u16string_view text, ByteWriter& out);
std::u16string DecodeShortString(Dialect dialect, ByteReader& in);

// Appends characters of that many bytes each.
void AppendUnits(Bytes units, size_t unit_size, std::u16string& text);
// These two take the string from its flags byte on.
std::u16string DecodeXlsUnicodeString(size_t count, ByteReader& in);
size_t XlsUnicodeStringSize(size_t count, ByteReader in);
std::u16string DecodeXlsString(ByteReader& in, Prefix prefix);

std::u16string DecodeCountedByteString(size_t count, ByteReader& in);
std::u16string DecodeByteStringU8(ByteReader& in);

// A byte string in BIFF5, else a Unicode string: with a byte for its length, or after its length.
std::u16string DecodeStringU8(Dialect dialect, ByteReader& in);
std::u16string DecodeCountedString(Dialect dialect, size_t count, ByteReader& in);

}  // namespace qalt
