#include "model/formats/cell_format.h"

#include <string_view>

#include "model/formats/palette.h"

namespace qalt {
namespace {

struct LegacyField {
  RecordField ours;
  RecordField legacy;
};

// Where the legacy form keeps each field. Its line styles have only three bits.
constexpr LegacyField kLegacyFields[] = {
    {CellFormat::kTopBorderStyle, {0, {0, 3}}},     {CellFormat::kLeftBorderStyle, {0, {3, 3}}},
    {CellFormat::kRightBorderStyle, {0, {6, 3}}},   {CellFormat::kTopBorderColor, {0, {9, 7}}},
    {CellFormat::kNumberFormat, {2, {0, 16}}},      {CellFormat::kFont, {4, {0, 16}}},
    {CellFormat::kProtectionWord, {6, {0, 16}}},    {CellFormat::kPatternWord, {8, {0, 16}}},
    {CellFormat::kFillPattern, {10, {0, 6}}},       {CellFormat::kBottomBorderStyle, {10, {6, 3}}},
    {CellFormat::kBottomBorderColor, {10, {9, 7}}}, {CellFormat::kLeftBorderColor, {12, {0, 7}}},
    {CellFormat::kRightBorderColor, {12, {7, 7}}},  {CellFormat::kAlignmentByte, {14, {0, 8}}},
    {CellFormat::kUsedAttributes, {14, {10, 6}}},
};

constexpr RecordField kLegacyOrientation{14, {8, 2}};
constexpr int kOrientedUp = 2;
constexpr int kOrientedDown = 3;

}  // namespace

CellFormat CellFormat::InitDefault() {
  return CellFormat()
      .SetLocked(true)
      .SetVerticalAlign(VerticalAlign::Bottom)
      .SetPatternColor(kWhiteIndex)
      .SetFillPattern(kSolidFill);
}

CellFormat CellFormat::WorkbookDefault() {
  return InitDefault()
      .SetFillPattern(kNoFill)
      .SetPatternColor(kAutomaticColor)
      .SetPatternBackColor(kAutomaticBackColor);
}

bool CellFormat::HasNoFillColor(int palette_size) const {
  const int color = pattern_color();
  return color < kFirstPaletteIndex || color >= kFirstPaletteIndex + palette_size ||
         color == kWhiteIndex || (color == kBlackIndex && pattern_back_color() == 0);
}

LegacyXf CellFormat::ToLegacyXf() const {
  LegacyXf xf;
  for (const LegacyField& field : kLegacyFields) field.legacy.Set(xf.bytes.data(), Get(field.ours));
  if (rotation() == kRotatedUp) kLegacyOrientation.Set(xf.bytes.data(), kOrientedUp);
  if (rotation() == kRotatedDown || rotation() == kStackedLetters) {
    kLegacyOrientation.Set(xf.bytes.data(), kOrientedDown);
  }
  return xf;
}

CellFormat CellFormat::FromLegacyXf(const LegacyXf& legacy) {
  CellFormat format;
  for (const LegacyField& field : kLegacyFields) {
    format.Set(field.ours, field.legacy.Get(legacy.bytes.data()));
  }
  const int orientation = kLegacyOrientation.Get(legacy.bytes.data());
  if (orientation == kOrientedUp) format.SetRotation(kRotatedUp);
  if (orientation == kOrientedDown) format.SetRotation(kStackedLetters);
  return format;
}

size_t CellFormat::Hash() const { return std::hash<std::string_view>()(AsChars(bytes)); }

}  // namespace qalt
