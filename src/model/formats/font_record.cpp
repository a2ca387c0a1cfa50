#include "model/formats/font_record.h"

#include <tuple>

#include "model/foundation/hash.h"
#include "model/grid/sheet_settings.h"

namespace qalt {
namespace {

constexpr int kTwipsPerLinePixel = 14;

auto Identity(const FontRecord& font) {
  return std::tie(font.height, font.weight, font.options, font.color, font.reserved_word,
                  font.underline, font.family, font.character_set, font.face);
}

}  // namespace

platform::LogFont FontRecord::ToLogFont() const {
  return {.face = face,
          .height = height / kTwipsPerLinePixel,
          .weight = weight,
          .italic = italic(),
          .underline = underline != 0,
          .strikeout = strikeout()};
}

bool FontRecord::Equals(const FontRecord& other) const {
  return Identity(*this) == Identity(other);
}

size_t FontRecord::Hash() const { return HashOfFields(Identity(*this)); }

platform::LogFont ZoomedFont(const FontRecord& font, int zoom) {
  platform::LogFont zoomed = font.ToLogFont();
  zoomed.height = zoomed.height * TextZoom(zoom) / kNormalZoom;
  return zoomed;
}

platform::LogFont InitDefaultLogFont(int height) { return {.height = height}; }

}  // namespace qalt
