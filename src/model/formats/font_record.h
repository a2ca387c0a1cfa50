// A font as the workbook stores it.
#pragma once

#include <cstdint>
#include <string>

#include "model/formats/palette.h"
#include "model/foundation/bytes.h"
#include "platform/font.h"

namespace qalt {

class CodeBuffer;
class FontMask;
class ValueStack;

inline constexpr int kTwipsPerPoint = 20;
inline constexpr int kTwipsPerPixel = 15;

// A new record is the default font.
struct FontRecord {
  static constexpr int kMaxFaceLength = 31;
  static constexpr uint16_t kDefaultHeight = 10 * kTwipsPerPoint;
  static constexpr uint8_t kSwissFamily = 34;
  static constexpr uint8_t kDefaultCharacterSet = 1;
  static constexpr BitField kItalic{1, 1};
  static constexpr BitField kStrikeout{3, 1};

  bool bold() const { return weight == platform::kBoldWeight; }
  bool italic() const { return kItalic.Get(options); }
  bool strikeout() const { return kStrikeout.Get(options); }
  void SetItalic(bool on) { kItalic.Set(options, on); }
  void SetStrikeout(bool on) { kStrikeout.Set(options, on); }

  platform::LogFont ToLogFont() const;

  // Takes from `source` the attributes that the mask names; true when that changed anything.
  bool ApplyMasked(const FontRecord& source, const FontMask& mask);
  // Turns off the mask's flags for the attributes in which the two differ.
  void ClearDifferingFlags(const FontRecord& other, FontMask& mask) const;

  // As operands of an edit script. Defined in engine/.
  void WriteToScript(CodeBuffer& script) const;
  static FontRecord ReadFromStack(ValueStack& stack);

  // The reserved byte takes no part.
  bool Equals(const FontRecord& other) const;
  size_t Hash() const;

  uint8_t reserved_byte = 0;
  uint8_t underline = 0;
  uint16_t options = 0;
  uint16_t height = kDefaultHeight;
  uint16_t color = kBlackIndex;
  uint16_t weight = platform::kNormalWeight;
  uint16_t reserved_word = 0;
  uint8_t family = kSwissFamily;
  uint8_t character_set = kDefaultCharacterSet;
  std::u16string face = u"Tahoma";
};

// The percentage at which text is drawn: small zooms get more than their share, to stay legible.
constexpr int TextZoom(int zoom) {
  constexpr int kLargestSmallZoom = 84;
  constexpr int kSmallZoomAllowance = 8;
  return zoom <= kLargestSmallZoom ? zoom + kSmallZoomAllowance : zoom;
}
// The font as a sheet of that zoom shows it.
platform::LogFont ZoomedFont(const FontRecord& font, int zoom);

// The plain font of the headers and outline bars, with a line of that many pixels.
platform::LogFont InitDefaultLogFont(int height);

}  // namespace qalt
