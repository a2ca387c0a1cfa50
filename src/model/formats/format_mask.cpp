#include "model/formats/format_mask.h"

namespace qalt {
namespace {

struct Attribute {
  FormatFlag flag;
  RecordField field;
};

constexpr Attribute kAttributes[] = {
    {FormatFlag::NumberFormat, CellFormat::kNumberFormat},
    {FormatFlag::TopStyle, CellFormat::kTopBorderStyle},
    {FormatFlag::LeftStyle, CellFormat::kLeftBorderStyle},
    {FormatFlag::BottomStyle, CellFormat::kBottomBorderStyle},
    {FormatFlag::RightStyle, CellFormat::kRightBorderStyle},
    {FormatFlag::TopColor, CellFormat::kTopBorderColor},
    {FormatFlag::LeftColor, CellFormat::kLeftBorderColor},
    {FormatFlag::BottomColor, CellFormat::kBottomBorderColor},
    {FormatFlag::RightColor, CellFormat::kRightBorderColor},
    {FormatFlag::PatternColor, CellFormat::kPatternColor},
    {FormatFlag::PatternBackColor, CellFormat::kPatternBackColor},
    {FormatFlag::FillPattern, CellFormat::kFillPattern},
    {FormatFlag::HorizontalAlign, CellFormat::kHorizontalAlign},
    {FormatFlag::VerticalAlign, CellFormat::kVerticalAlign},
    {FormatFlag::Rotation, CellFormat::kRotation},
    {FormatFlag::Wrap, CellFormat::kWrap},
    {FormatFlag::Indent, CellFormat::kIndent},
    {FormatFlag::ShrinkToFit, CellFormat::kShrinkToFit},
    {FormatFlag::Merge, CellFormat::kMerge},
    {FormatFlag::Locked, CellFormat::kLocked},
    {FormatFlag::FormulaHidden, CellFormat::kFormulaHidden},
    {FormatFlag::Font, CellFormat::kFont},
};

int WholePoints(const FontRecord& font) { return font.height / kTwipsPerPoint; }

// The attributes in which the fonts differ, as the user sees them.
FontMask Differences(const FontRecord& a, const FontRecord& b) {
  FontMask differing;
  differing.Set(FontFlag::Bold, a.bold() != b.bold());
  differing.Set(FontFlag::Italic, a.italic() != b.italic());
  differing.Set(FontFlag::Underline, (a.underline != 0) != (b.underline != 0));
  differing.Set(FontFlag::Strikeout, a.strikeout() != b.strikeout());
  differing.Set(FontFlag::Size, WholePoints(a) != WholePoints(b));
  differing.Set(FontFlag::Color, a.color != b.color);
  differing.Set(FontFlag::Face, a.face != b.face);
  return differing;
}

}  // namespace

void CellFormat::ApplyMasked(const CellFormat& source, const FormatMask& mask) {
  for (const auto& [flag, field] : kAttributes) {
    if (mask.Has(flag)) Set(field, source.Get(field));
  }
}

void CellFormat::ClearDifferingFlags(const CellFormat& other, FormatMask& mask) const {
  for (const auto& [flag, field] : kAttributes) {
    // Whether cells are merged is told by the sheet's merged areas, not by their formats.
    if (flag != FormatFlag::Merge && Get(field) != other.Get(field)) mask.Set(flag, false);
  }
}

bool FontRecord::ApplyMasked(const FontRecord& source, const FontMask& mask) {
  const FontRecord before = *this;
  const FontMask differing = Differences(*this, source);
  const auto takes = [&](FontFlag flag) { return mask.Has(flag) && differing.Has(flag); };

  if (takes(FontFlag::Bold)) {
    weight = source.bold() ? platform::kBoldWeight : platform::kNormalWeight;
  }
  if (takes(FontFlag::Italic)) SetItalic(source.italic());
  if (takes(FontFlag::Underline)) underline = source.underline != 0;
  if (takes(FontFlag::Strikeout)) SetStrikeout(source.strikeout());
  if (takes(FontFlag::Size)) height = static_cast<uint16_t>(WholePoints(source) * kTwipsPerPoint);
  if (takes(FontFlag::Color)) color = source.color;
  if (mask.Has(FontFlag::Face)) {
    face = source.face;
    family = source.family;
    character_set = source.character_set;
  }
  return !Equals(before);
}

void FontRecord::ClearDifferingFlags(const FontRecord& other, FontMask& mask) const {
  const FontMask differing = Differences(*this, other);
  for (int flag = 0; flag < FontMask::kCount; ++flag) {
    if (differing.Has(FontFlag{flag})) mask.Set(FontFlag{flag}, false);
  }
}

}  // namespace qalt
