// Breaks the text of a wrapped cell into lines, for painting it and for fitting its row.
#pragma once

#include <optional>
#include <string_view>

#include "platform/font.h"

namespace qalt {

// Lines break between words and at line ends. A word wider than the limit stands alone on its line.
// The text must outlive the breaker, which measures in the measurer's current font.
class TextLineBreaker {
 public:
  struct Line {
    std::u16string_view text;
    platform::Size extent;
  };
  struct LineCount {
    int lines = 0;
    platform::Size first_extent;
  };

  TextLineBreaker(platform::TextMeasurer& measurer, std::u16string_view text, int width_limit)
      : measurer_(measurer), text_(text), width_limit_(width_limit) {}

  // Nothing after the last line.
  std::optional<Line> NextLine();
  // Counts from the start of the text, and returns there.
  LineCount CountLines();

 private:
  // The blanks and the word that come next.
  std::u16string_view NextWord() const;
  bool AtLineEnd() const;
  void SkipLineEnd();

  platform::TextMeasurer& measurer_;
  std::u16string_view text_;
  int width_limit_;
  size_t position_ = 0;
};

}  // namespace qalt
