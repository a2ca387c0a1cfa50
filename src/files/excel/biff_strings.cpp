/*
 * Converts text to and from the strings in BIFF records, as bytes in the workbook's code page or
 * as Unicode units. Where a function takes a Dialect, Biff5 selects bytes and the other two select
 * Unicode. Byte strings depend on the current workbook's code page, so AdoptCodePage has to come
 * before they are decoded. The writers with a count cut the text to what that count can hold, so
 * that count and text agree.
 */
#include "files/excel/biff_strings.h"

#include "files/save_losses.h"
#include "model/workbook.h"
#include "platform/characters.h"
#include "platform/code_page.h"

namespace qalt {
namespace {

// Cuts the text rather than its bytes, which could split a character. Only what is kept is noted.
std::string BytesThatFit(std::u16string_view text, size_t size) {
  text = CutText(text, size);
  std::string bytes = ToWorkbookCodePage(text);
  while (bytes.size() > size) {
    constexpr size_t kLongestCharacter = 4;
    // A unit is taken to need at most 4 bytes, so this many can go without dropping far too much,
    // and the minimum of 1 makes the loop end. For a limit of 255, 200 two-byte characters make
    // 400 bytes; 36 go first, then fewer each time, until 127 characters fill 254 bytes.
    const size_t excess = std::max<size_t>((bytes.size() - size) / kLongestCharacter, 1);
    text = CutText(text, text.size() - excess);
    bytes = ToWorkbookCodePage(text);
  }
  SaveLosses::NoteCharacters(text);
  return bytes;
}

}  // namespace

std::u16string_view CutText(std::u16string_view text, size_t length) {
  if (text.size() <= length) return text;
  // If the first unit left out is a low surrogate, its high half would remain alone, so that goes
  // too: with a pair at 4 and 5, a length of 5 keeps 4 units. The test for 0 keeps length - 1 from
  // wrapping.
  return text.substr(0, length > 0 && platform::IsLowSurrogate(text[length]) ? length - 1 : length);
}

std::u16string WorkbookCodePageToWide(std::string_view bytes) {
  return platform::FromCodePage(bytes, CurrentWorkbook().code_page);
}

std::string ToWorkbookCodePage(std::u16string_view text) {
  return platform::ToCodePage(text, CurrentWorkbook().code_page);
}

// Unlike ToWorkbookCodePage, this notes the characters for the save's losses. BytesThatFit uses
// the other one, as its first attempts include text that is cut off later.
std::string WideToWorkbookCodePage(std::u16string_view text) {
  SaveLosses::NoteCharacters(text);
  return ToWorkbookCodePage(text);
}

void AdoptCodePage(int code_page) {
  // Excel has numbers of its own for two of them.
  constexpr int kExcelMacRoman = 0x8000;
  constexpr int kExcelWestern = 0x8001;
  constexpr int kMacRoman = 10000;
  if (code_page == kExcelMacRoman) code_page = kMacRoman;
  if (code_page == kExcelWestern) code_page = platform::kWesternCodePage;
  // A code page that the platform lacks leaves the workbook's own in force.
  if (platform::IsCodePageAvailable(code_page)) CurrentWorkbook().code_page = code_page;
}

// The count is in UTF-16 units, not bytes: "abc" writes 3, the flags and then 6 bytes.
void WriteUnicodeStringU8(std::u16string_view text, ByteWriter& out) {
  text = CutText(text, UINT8_MAX);
  out.U8(text.size()).U8(UnicodeHeader::kWide).Utf16(text);
}

void WriteUnicodeStringU16(std::u16string_view text, ByteWriter& out) {
  text = CutText(text, UINT16_MAX);
  out.U16(text.size()).U8(UnicodeHeader::kWide).Utf16(text);
}

void WriteByteStringU8(std::u16string_view text, ByteWriter& out) {
  const std::string bytes = BytesThatFit(text, UINT8_MAX);
  out.U8(bytes.size()).Chars(bytes);
}

void WriteByteStringU16(std::u16string_view text, ByteWriter& out) {
  const std::string bytes = BytesThatFit(text, UINT16_MAX);
  out.U16(bytes.size()).Chars(bytes);
}

void WriteStringU8(Dialect dialect, std::u16string_view text, ByteWriter& out) {
  dialect == Dialect::Biff5 ? WriteByteStringU8(text, out) : WriteUnicodeStringU8(text, out);
}

// Outside Biff5 the count takes two bytes, yet the text is still held to 255 units.
// DecodeShortString reads the same layouts.
void WriteShortString(Dialect dialect, std::u16string_view text, ByteWriter& out) {
  if (dialect == Dialect::Biff5) return WriteByteStringU8(text, out);
  WriteUnicodeStringU16(CutText(text, UINT8_MAX), out);
}

std::u16string DecodeShortString(Dialect dialect, ByteReader& in) {
  return dialect == Dialect::Biff5 ? DecodeByteStringU8(in) : DecodeXlsString(in, Prefix::U16);
}

void AppendUnits(Bytes units, size_t unit_size, std::u16string& text) {
  const size_t start = text.size();
  // The division drops half a unit at the end: 5 bytes of two-byte units add 2 units.
  text.resize(start + units.size() / unit_size);
  if (unit_size == 1) {
    // Each byte becomes one unit of the same value, without the code page.
    std::ranges::copy(units, text.begin() + start);
  } else if (!units.empty()) {
    // Copies the units as they lie, so it relies on a little-endian platform. The test for empty
    // above keeps a null pointer from memcpy.
    std::memcpy(&text[start], units.data(), (text.size() - start) * unit_size);
  }
}

std::u16string DecodeXlsUnicodeString(size_t count, ByteReader& in) {
  // Some programs end a record without the flags of its last, empty string.
  if (count == 0 && in.AtEnd()) return {};
  const UnicodeHeader header = UnicodeHeader::Read(in);
  std::u16string text;
  AppendUnits(in.Take(count * header.unit_size), header.unit_size, text);
  // The trailer lies after the text and has to be passed over for the next field to be read from
  // its start.
  in.Skip(header.trailer_size);
  return text;
}

// Takes the reader by value, so the caller's position does not move. Ten wide characters after one
// byte of flags, with no trailer, give 1 + 20 = 21. The units are not taken, so the result may
// exceed what remains in the reader.
size_t XlsUnicodeStringSize(size_t count, ByteReader in) {
  const size_t available = in.remaining();
  const UnicodeHeader header = UnicodeHeader::Read(in);
  return available - in.remaining() + count * header.unit_size + header.trailer_size;
}

std::u16string DecodeXlsString(ByteReader& in, Prefix prefix) {
  return DecodeXlsUnicodeString(prefix == Prefix::U8 ? in.U8() : in.U16(), in);
}

std::u16string DecodeCountedByteString(size_t count, ByteReader& in) {
  return WorkbookCodePageToWide(in.Chars(count));
}

std::u16string DecodeByteStringU8(ByteReader& in) { return DecodeCountedByteString(in.U8(), in); }

std::u16string DecodeStringU8(Dialect dialect, ByteReader& in) {
  return dialect == Dialect::Biff5 ? DecodeByteStringU8(in) : DecodeXlsString(in, Prefix::U8);
}

// For a count stored apart from its text. It means bytes in Biff5 and UTF-16 units otherwise.
std::u16string DecodeCountedString(Dialect dialect, size_t count, ByteReader& in) {
  return dialect == Dialect::Biff5 ? DecodeCountedByteString(count, in)
                                   : DecodeXlsUnicodeString(count, in);
}

}  // namespace qalt
