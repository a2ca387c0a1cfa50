// The workbook's colours, which formats and fonts name by index.
#pragma once

#include <array>
#include <optional>

#include "platform/geometry.h"

namespace qalt {

inline constexpr int kFirstPaletteIndex = 8;
inline constexpr int kMaxPaletteSize = 56;

inline constexpr int kBlackIndex = 8;
inline constexpr int kWhiteIndex = 9;
inline constexpr int kAutomaticColor = 64;
inline constexpr int kAutomaticBackColor = 65;
inline constexpr int kAutomaticFontColor = 0x7FFF;

struct Palette {
  // The default colours.
  Palette();

  // Nothing for an index outside the palette, such as the automatic ones.
  std::optional<platform::Color> ColorAt(int index) const;

  std::array<platform::Color, kMaxPaletteSize> colors;
  int size = kMaxPaletteSize;
  bool changed = false;  // It differs from the default, so files store it.
};

}  // namespace qalt
