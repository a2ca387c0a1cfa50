// The small figures that several parts of the view share.
#pragma once

#include <string_view>

#include "platform/window/device_context.h"

namespace qalt {

// A light grey box with its text in the middle, and a black right and bottom edge.
void DrawButtonFace(platform::DeviceContext& dc, const platform::Rect& rect,
                    std::u16string_view text = {});

// The side of a filter's button and of a list's, unless the cell is smaller.
inline constexpr int kArrowButtonSize = 14;
// A light grey button with a triangle that points down.
void DrawArrowButton(platform::DeviceContext& dc, const platform::Rect& rect,
                     platform::Color arrow = platform::kBlack);

}  // namespace qalt
