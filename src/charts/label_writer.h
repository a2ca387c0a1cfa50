// The writing of a chart's labels, which stay readable however many there are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/window/device_context.h"

namespace qalt {

// The text, ending in an ellipsis where it must be cut to fit the width.
std::u16string ShortenToWidth(std::u16string_view text, int width,
                              platform::TextMeasurer& measurer);

// Writes in the current font. A label is moved into the frame, and left out where it would print
// over an earlier one. Over `busy`, where bars and lines are, its letters get a light rim.
class LabelWriter {
 public:
  // Which end of the label stands at the x given.
  enum class Anchor { Left, Center, Right };

  LabelWriter(platform::DeviceContext& dc, const platform::Rect& frame, const platform::Rect& busy)
      : dc_(dc), frame_(frame), busy_(busy) {}

  platform::TextMeasurer& measurer() { return dc_; }
  void Write(std::u16string_view text, platform::Point at, Anchor anchor);

 private:
  platform::DeviceContext& dc_;
  platform::Rect frame_;
  platform::Rect busy_;
  std::vector<platform::Rect> written_;
};

}  // namespace qalt
