// The colour circle from which a chart's series take their colours.
#pragma once

#include "platform/geometry.h"

namespace qalt {

// Hue, luminance and saturation all run from 0 to this.
inline constexpr int kHlsMax = 240;

platform::Color HlsToRgb(int hue, int luminance, int saturation);

}  // namespace qalt
