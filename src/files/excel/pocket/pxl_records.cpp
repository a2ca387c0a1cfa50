/*
 * Translates single Pocket Excel records between the file's bytes and the workbook's model: sizes,
 * fonts, cell formats, and the indexes of colours and number formats. Encoders and decoders mirror
 * each other field by field, so a change of order or width on one side needs the same on the
 * other. Record ids stay with the caller, and so do a font's name and its length. Number formats
 * take two steps on reading: DecodePxlXf keeps the file's index, which MapPxlFormatIndex then
 * turns into the workbook's.
 */
#include "files/excel/pocket/pxl_records.h"

#include "files/excel/export_support.h"
#include "files/excel/import_support.h"

namespace qalt {
namespace {

// Our built-in number format for each of Pocket Excel's, twenty to a line.
// clang-format off
constexpr uint8_t kBuiltinFormats[] = {
     0,  2,  2,  2,  2,  1,  1,  1,  1,  4,  4,  3,  3,  4,  4,  3,  3,  6,  6,  6,
     8,  7,  7,  9,  9,  7, 14, 14, 10, 11, 12, 13,  5,  5,  0,  0,  0,  0,  0, 15,
    13, 13,  6,  6,  6,  6,  8,  6, 14, 14, 11,  6,  6,  8,  6,  6,  8,  7,  7,  9,
     9,  7, 14, 14,  6,  9,  6,  6,  7, 14, 14, 14,  4,  4,  3,  3,  4,  2,  3,  1,
     6,  9,  8,  6,  6,  6, 11, 13, 10, 12, 11, 10,  6,  6,  9,  8,  6, 14, 14,  7,
     6,  6,  8,  6,  6,  8,  7,  7,  9,  9, 11, 13,  6,  6,  6,  6,  6,  6, 10, 12,
     8,  6,  6, 14, 14,  6,  6,  9,  6, 14, 14, 14, 14,  6,  6,  6,  6,  6, 11, 13,
    10, 12,  8, 14, 14, 14,  6,  7,  7,  7,  8,  8,  8,  9,  6,  6, 11, 13,  6,  7,
     6,  8,  8,  7,  7,  8,  6,  8,  7,  7,  9,  7, 14,  6,  6,  7,  7,  8,  9,  9,
     7, 14, 14,  8,  6,  6, 10, 11, 10,  8,  6,  7,  7,  7, 14,  7,  7, 14, 14,  8,
     7,  7,  7,  7,  7,  7,  6,  6, 11,  0,  0,  8,  8,  9,  7,  8,  8, 11, 13, 10,
    10,  6,  6,  4,  3,  4,  1,  2, 11,  0,
};
// clang-format on

// Colours count from the palette's first.
constexpr int kNoColor = 0xFF;
// The automatic colour in the file's count, for comparing with a colour as read.
constexpr int kAutomatic = kAutomaticColor - kFirstPaletteIndex;

// In an XF.
constexpr BitField kLocked{1, 1};
constexpr BitField kFormulaHidden{2, 1};
// Both the border bits and the border colour bytes follow this order, and the decoder walks it
// too. Another order would swap edges in files already written.
constexpr Edge kEdgeOrder[] = {Edge::Top, Edge::Left, Edge::Bottom, Edge::Right};
constexpr int kOneVerticalStep = 1 << CellFormat::kVerticalAlign.bits.shift;

int EncodeColor(int color, int otherwise) {
  const int entry = color - kFirstPaletteIndex;
  return entry >= 0 && entry < kMaxPaletteSize ? entry : otherwise;
}

}  // namespace

// The size includes the length fields but not the text or tokens they measure. A Label has 7: row
// 2, column 1, XF 2, text length 2.
std::optional<size_t> pxl::FixedSize(Id id) {
  using enum Id;
  switch (id) {
    case Eof:
    case FilePass: return 0;
    case Format: return 1;
    case String:
    case CodePage:
    case BoundSheet: return 2;
    case Bof:
    case DefaultRowHeight:
    case Window1:
    case Country:
    case Scl: return 4;
    case Blank:
    case Window2: return 5;
    case DefColWidth: return 6;
    case Label:
    case BoolErr:
    case Name: return 7;
    case Row: return 8;
    case Selection:
    case Pane:
    case ColInfo: return 9;
    case Number: return 13;
    case Font: return 15;
    case Formula: return 16;
    case Xf: return 22;
  }
  // Reached by a value cast from a file's byte that matches no enumerator.
  return std::nullopt;
}

int MapPxlFormatIndex(int index, std::span<const int> custom) {
  if (index < std::ssize(kBuiltinFormats)) return kBuiltinFormats[index];
  // The table ends at 229, so 230 to 232 become negative here and get the general answer 0, as
  // does an index past the last custom format. 235 gives custom[2].
  index -= pxl::kFirstCustomFormat;
  return index >= 0 && index < std::ssize(custom) ? custom[index] : 0;
}

void EncodePxlFont(const FontRecord& font, ByteWriter& out) {
  WriteFontFields(font, EncodeColor(font.color, 0), out);
  out.U8(0);
}

FontRecord DecodePxlFont(ByteReader& in) {
  FontRecord font = ReadFontFields(in);
  font.color += kFirstPaletteIndex;
  in.Skip(1);
  return font;
}

void EncodePxlXf(const CellFormat& format, ByteWriter& out) {
  constexpr int kBorderColor = 0x38;
  constexpr int kNoBorderColor = 0xF8;
  const int number_format = format.number_format();
  // Format 0 has no FORMAT record, so the first record belongs to format 1: 1 becomes 233, and 3
  // becomes 235.
  out.U16(format.font()).U16(number_format == 0 ? 0 : pxl::kFirstCustomFormat + number_format - 1);
  out.U32(UINT32_MAX);
  out.U16(format.locked() << kLocked.shift | format.formula_hidden() << kFormulaHidden.shift);
  // The file's vertical alignment is one higher than ours; the decoder takes the step off again.
  out.U8(format.Get(CellFormat::kAlignmentByte) + kOneVerticalStep);

  int borders = 0;
  for (int bit = 0; const Edge edge : kEdgeOrder) {
    // Top is bit 0, so lines at top and bottom give 1 + 4 = 5. The kind of line is lost, and every
    // line reads back as thin.
    borders |= (format.border_style(edge) != kNoLine) << bit++;
  }
  out.U8(borders).U16(kNoColor).U16(EncodeColor(format.pattern_color(), kNoColor));
  for (const Edge edge : kEdgeOrder) {
    out.U8(format.border_style(edge) != kNoLine ? kBorderColor : kNoBorderColor);
  }
  out.U16(0);
}

CellFormat DecodePxlXf(ByteReader& in) {
  CellFormat format = CellFormat::InitDefault();
  format.SetFont(in.U16());
  format.SetNumberFormat(in.U16());
  in.Skip(sizeof(uint32_t));
  const uint16_t protection = in.U16();
  format.SetLocked(kLocked.Get(protection)).SetFormulaHidden(kFormulaHidden.Get(protection));

  // The vertical alignment counts from 1; without one, text stands at the bottom.
  format.Set(CellFormat::kAlignmentByte, in.U8());
  const int vertical = format.Get(CellFormat::kVerticalAlign);
  format.SetVerticalAlign(vertical > 0 ? VerticalAlign{vertical - 1} : VerticalAlign::Bottom);

  for (int borders = in.U8(); const Edge edge : kEdgeOrder) {
    format.SetBorderStyle(edge, borders & 1 ? kThinLine : kNoLine);
    borders >>= 1;
  }
  in.Skip(sizeof(uint16_t));
  const int color = in.U16();
  format.SetPatternColor(color < kNoColor ? color + kFirstPaletteIndex : kAutomaticColor);
  // Both "no colour" and the automatic colour mean an unfilled cell.
  if (color >= kNoColor || color == kAutomatic) format.SetFillPattern(kNoFill);
  return format;
}

}  // namespace qalt
