/*
 * Draws the plain boxes and arrow buttons of the view straight into the given context, from pixel
 * rectangles and without any state of its own.
 */
#include "app/paint/drawing.h"

#include <algorithm>

namespace qalt {

void DrawButtonFace(platform::DeviceContext& dc, const platform::Rect& rect,
                    std::u16string_view text) {
  dc.FillRect(rect, platform::kLightGray);
  // The text uses the font already selected in the context, so the caller selects it first.
  if (!text.empty()) dc.DrawCenteredText(rect, text);
  dc.FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, platform::kBlack);
  dc.FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, platform::kBlack);
}

void DrawArrowButton(platform::DeviceContext& dc, const platform::Rect& rect,
                     platform::Color arrow) {
  constexpr platform::Point kInset{3, 4};
  constexpr int kHalfWidth = 3;
  const platform::ClipScope clip(dc, rect);
  dc.DrawRectangle(rect, platform::kLightGray);
  const auto x = [&](int offset) {
    // Keeps the corners inside a button narrower than the triangle.
    return std::min(rect.left + kInset.x + offset, rect.right - 1);
  };
  const int y = rect.top + kInset.y;
  // For a button at 100, 50 that is 14 wide, the corners are 103, 54 and 109, 54 and, at the tip,
  // 106, 57.
  const platform::Point corners[] = {
      {x(0), y}, {x(2 * kHalfWidth), y}, {x(kHalfWidth), y + kHalfWidth}};
  dc.DrawPolygon(corners, arrow, arrow);
}

}  // namespace qalt
