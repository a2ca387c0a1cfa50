// The writing of a chart's labels, which stay readable however many there are.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/window/device_context.h"

namespace qalt {

// The text, ending in an ellipsis where it must be cut to fit the width.
std::u16string ShortenToWidth(std::u16string_view text, int width,
                              platform::TextMeasurer& measurer);

// A label as it was written, and the room that it took.
struct WrittenLabel {
  std::u16string text;
  platform::Rect box;
};

// Writes in the current font, into the list that it is given. A label is moved into the frame, and
// where it would print over an earlier one it takes the room between them, shortened to fit: to an
// ellipsis alone, or nothing when not even that fits. Over `busy`, where bars and lines are, its
// letters get a light rim.
class LabelWriter {
 public:
  // Which end of the label stands at the x given.
  enum class Anchor { Left, Center, Right };

  LabelWriter(platform::DeviceContext& dc, const platform::Rect& frame, const platform::Rect& busy,
              std::vector<WrittenLabel>& written)
      : dc_(dc), frame_(frame), busy_(busy), written_(written) {}

  platform::TextMeasurer& measurer() { return dc_; }
  void Write(std::u16string_view text, platform::Point at, Anchor anchor);

 private:
  // Where the text would stand, moved into the frame and between `left` and `right`.
  platform::Rect Place(std::u16string_view text, platform::Point at, Anchor anchor, int left,
                       int right);
  // The stretch of the line between earlier labels around the x given, within the frame.
  std::pair<int, int> FreeStretch(const platform::Rect& line, int x) const;

  platform::DeviceContext& dc_;
  platform::Rect frame_;
  platform::Rect busy_;
  std::vector<WrittenLabel>& written_;
};

}  // namespace qalt
