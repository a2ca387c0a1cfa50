// The host's fonts that stand for font descriptions, and their cache.
#pragma once

#include <memory>
#include <string_view>

#include "platform/font.h"

class QFont;

namespace qalt::platform {

class HostFont {
 public:
  static std::shared_ptr<const HostFont> For(const LogFont& description);
  // Empties the cache, which must not outlive the connection to the display.
  static void ForgetAll();

  explicit HostFont(const LogFont& description);
  ~HostFont();

  const QFont& font() const { return *font_; }
  // From the top of a line to its baseline.
  int ascent() const;
  Size Extent(std::u16string_view text) const;
  int CharactersThatFit(std::u16string_view text, int width) const;

 private:
  struct Metrics;
  // The host loads a font when it is first measured, which one that is only selected never is.
  const Metrics& metrics() const;

  LogFont description_;
  std::unique_ptr<QFont> font_;
  mutable std::unique_ptr<Metrics> metrics_;
};

}  // namespace qalt::platform
