// Fonts, and the measuring of text in them.
#pragma once

#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace qalt::platform {

inline constexpr int kNormalWeight = 400;
inline constexpr int kBoldWeight = 700;

// Describes a font. A face that is not installed falls back to a sans face that is.
struct LogFont {
  std::u16string face;
  int height = 0;  // Pixels: of a whole line when positive, of the em square when negative.
  int weight = kNormalWeight;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool operator==(const LogFont&) const = default;
};

// The measuring half of a device context, which is all that the floors below the window need.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;

  // Makes the font the current one. Fonts are cached, so this is cheap.
  virtual void SelectFont(const LogFont& font) = 0;
  // The size of one line of text in the current font.
  virtual Size TextExtent(std::u16string_view text) = 0;
  // How many leading characters of the text fit into the width.
  virtual int CharactersThatFit(std::u16string_view text, int width) = 0;
};

}  // namespace qalt::platform
