// The bars beside the headers that show how rows and columns are grouped.
#pragma once

#include "platform/window/device_context.h"

namespace qalt {

// The room of one level, at the normal zoom.
inline constexpr int kOutlineButtonSize = 10;

// They draw nothing when the active sheet has no levels on that axis.
void PaintRowOutlineBar(platform::DeviceContext& dc, const platform::Rect& bar);
void PaintColumnOutlineBar(platform::DeviceContext& dc, const platform::Rect& bar);

}  // namespace qalt
