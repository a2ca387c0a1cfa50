/*
 * Turns the bodies of font, format, XF and palette records into entries of the workbook's tables.
 * XFs name number formats by Excel's index, which number_formats_ maps to the workbook's. The
 * constructor fills that map with the built-in formats, ReadFormat adds to it or changes what it
 * leads to, and ReadXf looks indices up through MapNumberFormat. A format record therefore has to
 * be read before the XFs that use it.
 */
#include "files/excel/xls/xls_format_reader.h"

#include "files/excel/biff_strings.h"
#include "files/excel/import_support.h"
#include "files/shared_fields.h"

namespace qalt {
namespace {

constexpr int kLastReplaceableFormat = 48;

// Excel's further built-in formats that one of ours stands in for.
constexpr std::pair<int, int> kSimilarFormats[] = {
    {6, builtin_format::WholeCurrency},      {8, builtin_format::Currency},
    {42, builtin_format::WholeCurrency},     {44, builtin_format::Currency},
    {45, builtin_format::Time24WithSeconds}, {46, builtin_format::Time24WithSeconds},
    {47, builtin_format::Time24WithSeconds},
};

// Those that are made when a cell format first asks for them.
std::u16string_view FormatMadeOnDemand(int excel_index) {
  // Several indices share a picture, so that FindOrAdd can give 37, 38 and 41 one entry.
  switch (excel_index) {
    case 3: return u"#,##0";
    case 4: return u"#,##0.00";
    case 9: return u"0%";
    case 37:
    case 38:
    case 41: return u"#,##0;(#,##0)";
    case 39:
    case 40:
    case 43: return u"#,##0.00;(#,##0.00)";
    default: return {};
  }
}

// Each item of `words` tells where the next 16 bits of the record go: an item of 3 puts them at
// bytes 6 and 7 of the format.
template <typename Format, size_t kCount>
Format ReadXfWords(const std::array<int, kCount>& words, ByteReader& body) {
  Format format;
  for (const int word : words) StoreUnaligned(&format.bytes[word * sizeof(uint16_t)], body.U16());
  return format;
}

}  // namespace

XlsFormatReader::XlsFormatReader(Workbook& workbook, Dialect dialect)
    : workbook_(workbook),
      dialect_(dialect),
      number_formats_(std::begin(kSimilarFormats), std::end(kSimilarFormats)) {
  workbook.AddBuiltinNumberFormats();
  // The position in the list is the workbook's own index, which relies on AddBuiltinNumberFormats
  // adding them in the same order. ExcelFormatIndex in the writer goes the other way by the same
  // list.
  for (int index = 0; const int excel_index : biff::kBuiltinFormatIndices) {
    number_formats_[excel_index] = index++;
  }
}

void XlsFormatReader::ReadFont(ByteReader& body) {
  FontRecord font = ReadFontFields(body);
  font.reserved_byte = body.U8() == 1;
  font.face = CutText(DecodeStringU8(dialect_, body), FontRecord::kMaxFaceLength);
  if (!body.ok()) font = FontRecord{};
  workbook_.fonts.Add(font);
  // Excel gives no font this index. A copy fills the gap, so that later fonts keep the index by
  // which XFs name them.
  if (workbook_.fonts.size() == biff::kMissingFont) workbook_.fonts.Add(font);
}

void XlsFormatReader::ReadFormat(ByteReader& body) {
  const int excel_index = body.U16();
  const std::u16string text = DecodeShortString(dialect_, body);
  if (excel_index == 0 || !FormatMadeOnDemand(excel_index).empty()) return;

  // An index not met before is entered here as 0, which is why 0 does not count as a built-in
  // below.
  int& index = number_formats_[excel_index];
  if (!body.ok()) {
    index = builtin_format::General;
    return;
  }
  const bool is_builtin = index != 0 && !workbook_.IsUserNumberFormat(index);
  if (excel_index <= kLastReplaceableFormat && is_builtin) {
    // The picture of the locale that wrote the file.
    if (builtin_format::IsDateTime(index)) return;
    // This changes the entry in place, and with it every index that leads there: kSimilarFormats,
    // for one, gives 6 and 42 the same entry.
    workbook_.number_formats.Set(index, ImportNumberFormat(text, index));
  } else {
    index = workbook_.number_formats.FindOrAdd(NumberFormat::FromExcelString(text));
  }
}

int XlsFormatReader::MapNumberFormat(int excel_index) {
  if (const auto found = number_formats_.find(excel_index); found != number_formats_.end()) {
    return found->second;
  }
  const NumberFormat format = NumberFormat::FromExcelString(FormatMadeOnDemand(excel_index));
  // Remembered under Excel's index, so that the next XF that asks for it ends at the lookup above.
  return number_formats_[excel_index] = workbook_.number_formats.FindOrAdd(format);
}

void XlsFormatReader::ReadXf(ByteReader& body) {
  constexpr RecordField kUnusedPatternBit{CellFormat::kPatternWord.offset, {15, 1}};
  CellFormat format = dialect_ == Dialect::Biff8
                          ? ReadXfWords<CellFormat>(biff::kXf8Words, body)
                          : CellFormat::FromLegacyXf(ReadXfWords<LegacyXf>(biff::kXf5Words, body));
  if (body.ok()) {
    // The XF comes with Excel's index, which has to be exchanged for the workbook's before the
    // format is added.
    format.SetNumberFormat(MapNumberFormat(format.number_format())).Set(kUnusedPatternBit, 0);
  } else {
    format = CellFormat::WorkbookDefault();
  }
  // The first is a style in the file, but the default format of cells here.
  if (workbook_.cell_formats.size() == 0)
    format.Set(CellFormat::kProtectionWord, 0).SetLocked(true);
  AddImportedFormat(format);
}

void XlsFormatReader::ReadPalette(ByteReader& body) {
  // The colours are read into a copy, so that a record that ends early cannot leave half of them
  // replaced.
  Palette palette = workbook_.palette;
  TakeColors(body, palette.colors);
  if (!body.ok()) return;
  workbook_.palette = palette;
  // WritePalette writes a palette only if this is set.
  workbook_.palette.changed = true;
}

}  // namespace qalt
