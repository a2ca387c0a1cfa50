// Writes the fonts, number formats, cell formats, styles and palette of an Excel workbook.
#include "files/excel/biff_strings.h"
#include "files/excel/export_support.h"
#include "files/excel/xls/xls_output.h"
#include "files/shared_fields.h"
#include "platform/code_page.h"

namespace qalt {
namespace {

using biff::Type;

constexpr int kCustomFormatOffset = 144;

int ExcelFormatIndex(int index) {
  return index < std::ssize(biff::kBuiltinFormatIndices) ? biff::kBuiltinFormatIndices[index]
                                                         : index + kCustomFormatOffset;
}

// The font at the index that Excel lacks is mostly a copy of the one before it, which then serves.
// Otherwise it moves to the end.
int PlaceOfMissingFont(const FontTable& fonts) {
  constexpr int kBefore = biff::kMissingFont - 1;
  const bool is_own =
      fonts.HasIndex(biff::kMissingFont) && !fonts[biff::kMissingFont].Equals(fonts[kBefore]);
  return is_own ? fonts.size() : kBefore;
}

// Some readers take the texts of Excel 95 in the code page of their font's character set. A font
// for any script gets the one of the code page in which the texts are written.
uint8_t CharacterSetOf(const FontRecord& font, const XlsOutput& out) {
  constexpr uint8_t kAnsi = 0;
  constexpr uint8_t kDefault = 1;
  constexpr std::pair<platform::CodePage, uint8_t> kCharacterSets[] = {
      {1250, 238}, {1251, 204}, {1253, 161}, {1254, 162}, {1255, 177}, {1256, 178}, {1257, 186},
      {1258, 163}, {874, 222},  {932, 128},  {936, 134},  {949, 129},  {950, 136}};
  if (out.is_biff8() || (font.character_set != kAnsi && font.character_set != kDefault)) {
    return font.character_set;
  }
  for (const auto& [code_page, character_set] : kCharacterSets) {
    if (code_page == CurrentWorkbook().code_page) return character_set;
  }
  return font.character_set;
}

void WriteFont(const FontRecord& font, XlsOutput& out) {
  ByteWriter& body = out.Begin(Type::Font);
  FontRecord written = font;
  written.character_set = CharacterSetOf(font, out);
  WriteFontFields(written, font.color, body);
  WriteStringU8(out.dialect(), font.face, body.U8(out.is_biff8() ? 0 : font.reserved_byte));
  out.End();
}

void WriteFonts(XlsOutput& out) {
  const FontTable& fonts = out.workbook().fonts;
  // The styles count on the first four being there.
  for (int index = 0; index < std::max(fonts.size(), biff::kMissingFont); ++index) {
    if (index != biff::kMissingFont) WriteFont(fonts[index], out);
  }
  if (PlaceOfMissingFont(fonts) > biff::kMissingFont) WriteFont(fonts[biff::kMissingFont], out);
}

void WriteXlsFormatRecord(int index, XlsOutput& out) {
  const std::u16string text = out.workbook().number_formats[index].ToExcelString();
  WriteShortString(out.dialect(), text, out.Begin(Type::Format).U16(ExcelFormatIndex(index)));
  out.End();
}

// The other built-in formats are the same in every locale, and Excel knows them.
void WriteNumberFormats(XlsOutput& out) {
  for (int index = builtin_format::WholeCurrency; index < out.workbook().number_formats.size();
       ++index) {
    if (index != builtin_format::Percent && index != builtin_format::Text) {
      WriteXlsFormatRecord(index, out);
    }
  }
}

template <typename Format, size_t kCount>
void WriteXfWords(const Format& format, const std::array<int, kCount>& words, XlsOutput& out) {
  ByteWriter& body = out.Begin(Type::Xf);
  for (const int word : words) {
    body.Append(Bytes(format.bytes).subspan(word * sizeof(uint16_t), sizeof(uint16_t)));
  }
  out.End();
}

void WriteXlsXfRecords(CellFormat format, XlsOutput& out) {
  format.SetNumberFormat(ExcelFormatIndex(format.number_format()));
  if (format.font() == biff::kMissingFont) format.SetFont(PlaceOfMissingFont(out.workbook().fonts));
  for (const Edge edge : kAllEdges) {
    if (format.border_style(edge) == kNoLine) format.SetBorderColor(edge, 0);
  }
  if (out.is_biff8()) return WriteXfWords(format, biff::kXf8Words, out);

  // A background colour of 0 is none, for which Excel 95 has the automatic one.
  constexpr RecordField kPaletteBackColor{8, {7, 6}};
  constexpr RecordField kAutomaticBack{8, {13, 1}};
  LegacyXf legacy = format.ToLegacyXf();
  if (kPaletteBackColor.Get(legacy.bytes.data()) == 0) kAutomaticBack.Set(legacy.bytes.data(), 1);
  WriteXfWords(legacy, biff::kXf5Words, out);
}

// The styles, and then the default format of cells.
void WriteFixedXfs(XlsOutput& out) {
  constexpr std::array<int, biff::kStyleXfCount> kFonts{0, 1, 1, 2, 2};
  constexpr RecordField kIndentWord{CellFormat::kIndent.offset, {0, 16}};
  constexpr int kOutlineStyleWord = 0x00F4;
  for (int index = 0; index < biff::kStyleXfCount; ++index) {
    WriteXlsXfRecords(CellFormat::WorkbookDefault()
                          .Set(CellFormat::kProtectionWord, biff::kStyleXf)
                          .Set(kIndentWord, index == 0 ? 0 : kOutlineStyleWord)
                          .SetFont(kFonts[index]),
                      out);
  }
  WriteXlsXfRecords(CellFormat::WorkbookDefault(), out);
}

void WriteCellFormats(XlsOutput& out) {
  const CellFormatTable& formats = out.workbook().cell_formats;
  if (out.has_style_xfs()) {
    WriteXlsXfRecords(CellFormat(formats[0]).Set(CellFormat::kProtectionWord, biff::kStyleXf), out);
  } else {
    WriteFixedXfs(out);
  }
  for (int index = 1; index < formats.size(); ++index) WriteXlsXfRecords(formats[index], out);
  for (const CellFormat& copy : out.date_copies().formats()) WriteXlsXfRecords(copy, out);
}

void WriteStyles(XlsOutput& out) {
  enum Builtin : uint8_t { Normal, Comma = 3, Currency, Percent, WholeComma, WholeCurrency };
  constexpr std::pair<int, Builtin> kStyles[] = {{16, Comma},    {17, WholeComma},
                                                 {18, Currency}, {19, WholeCurrency},
                                                 {0, Normal},    {20, Percent}};
  constexpr uint16_t kIsBuiltin = 0x8000;
  constexpr uint8_t kNoLevel = 0xFF;
  for (const auto& [xf, style] : kStyles) {
    out.Write(Type::Style, static_cast<uint16_t>(kIsBuiltin | xf), style, kNoLevel);
  }
}

void WritePalette(XlsOutput& out) {
  const Palette& palette = out.workbook().palette;
  if (!palette.changed) return;
  PutColors(out.Begin(Type::Palette), palette.colors);
  out.End();
}

}  // namespace

void WriteXlsFormats(XlsOutput& out) {
  WriteFonts(out);
  WriteNumberFormats(out);
  WriteCellFormats(out);
  WriteStyles(out);
  WritePalette(out);
}

}  // namespace qalt
