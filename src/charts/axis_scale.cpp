#include "charts/axis_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "engine/text/display_format.h"
#include "model/foundation/numbers.h"
#include "model/foundation/text.h"

namespace qalt {
namespace {

constexpr int kIntendedSteps = 3;
// An axis that would start nearer to 0 than this share of its reach starts at 0.
constexpr double kLeastOriginShare = 0.2;
// Values that differ by less than this share of their size have too few digits left for a scale.
constexpr double kLeastSpreadShare = 1e-13;
// Below it, a step would vanish when it is scaled back by tenths.
constexpr double kSmallestStep = 1e-320;

// The step of an axis whose values are all the same: 1, where that can be told from the value.
double StepForEqualValues(double magnitude) {
  const bool one_shows = magnitude >= 1 && magnitude * kLeastSpreadShare < 1;
  return one_shows || magnitude == 0 ? 1 : magnitude / kIntendedSteps;
}

// A scale of no ticks yet, whose step is the 1, 2 or 5 times a power of ten that suits `step`.
AxisScale RoundStep(double step) {
  constexpr double kNiceDigits[] = {1, 1, 2, 5, 5, 5, 5, 5, 10, 10};
  constexpr double kTen = 10;
  constexpr double kTenth = 0.1;

  int shift = 0;
  step = std::max(step, kSmallestStep);
  for (; step >= kTen; --shift) step *= kTenth;
  for (; step < 1; ++shift) step *= kTen;
  step = kNiceDigits[static_cast<int>(step)];
  for (int i = 0; i < std::abs(shift); ++i) step *= shift > 0 ? kTenth : kTen;
  return {.step = step, .decimals = std::max(shift, 0)};
}

int StepsToCover(double length, double step) {
  return length > 0 ? std::max(1, TruncateToInt(std::ceil(length / step))) : 0;
}

}  // namespace

AxisScale ComputeAxisScale(double maximum, double minimum, const ChartOptions& options) {
  const double above = std::max(maximum, 0.0);
  const double below = std::max(-minimum, 0.0);
  const double reach = std::max(above, below);

  // How far from 0 the axis starts, on whichever side the values lie.
  double start = 0;
  if (options.auto_scale && SignOfNumber(maximum) == SignOfNumber(minimum)) {
    start = std::min(std::abs(maximum), std::abs(minimum));
  }
  if (start == 0 || start / reach < kLeastOriginShare) start = 0;

  const bool all_equal = reach - start <= reach * kLeastSpreadShare;
  AxisScale scale =
      RoundStep(all_equal ? StepForEqualValues(reach) : (reach - start) / kIntendedSteps);

  // The shortest bar keeps a step of height.
  const int spare_steps = options.type == ChartType::Bar ? 1 : 0;
  start = std::max(std::floor(start / scale.step) - spare_steps, 0.0) * scale.step;

  scale.ticks_above = StepsToCover(above - start, scale.step);
  scale.ticks_below = StepsToCover(below - start, scale.step);
  if (scale.TickCount() == 0) (below > 0 ? scale.ticks_below : scale.ticks_above) = 1;
  scale.origin = scale.ticks_below > 0 ? -start : start;
  return scale;
}

bool NeedsShortForm(double value, int decimals) {
  constexpr size_t kLongestPlainNumber = 8;
  return FormatAxisNumber(value, decimals, /*short_form=*/false).size() > kLongestPlainNumber;
}

std::u16string FormatAxisNumber(double value, int decimals, bool short_form) {
  constexpr int kShortDigits = 5;
  if (!std::isfinite(value)) return {};
  if (!short_form) return FormatFixedDecimals(value, decimals);
  char digits[sizeof "-1.2345e+308"];
  char* end =
      std::to_chars(digits, std::end(digits), value, std::chars_format::general, kShortDigits).ptr;
  return FromAscii({digits, end});
}

std::u16string FormatAxisDate(double value, int number_format, platform::TextMeasurer& measurer) {
  constexpr int kLabelWidth = 100;
  return FormatValueForDisplay(CellValue::DateTime(value), number_format, kLabelWidth, measurer)
      .text;
}

}  // namespace qalt
