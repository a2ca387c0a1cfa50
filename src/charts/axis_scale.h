// The steps of a chart's numeric axes, and the numbers written along them.
#pragma once

#include <string>

#include "charts/chart_options.h"
#include "platform/font.h"

namespace qalt {

// Tick 0 is the origin. "Above" is towards the larger values, which on an x axis is to the right.
struct AxisScale {
  int TickCount() const { return ticks_above + ticks_below; }
  double ValueOfTick(int tick) const { return origin + tick * step; }
  bool operator==(const AxisScale&) const = default;

  double step = 1;
  int decimals = 0;
  double origin = 0;
  int ticks_above = 0;
  int ticks_below = 0;
};

// A scale that spans the two values, in at least one step and at most a few dozen. The values must
// be finite.
AxisScale ComputeAxisScale(double maximum, double minimum, const ChartOptions& options);

// Whether the value is too long to write out with that many decimals.
bool NeedsShortForm(double value, int decimals);
// The short form has five significant digits. A value beyond the largest number has no text.
std::u16string FormatAxisNumber(double value, int decimals, bool short_form);
std::u16string FormatAxisDate(double value, int number_format, platform::TextMeasurer& measurer);

}  // namespace qalt
