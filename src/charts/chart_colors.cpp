/*
 * Turns a hue, luminance and saturation into red, green and blue in integer arithmetic. HlsToRgb
 * works out the lowest and highest level that a channel can have, and HueToRgb places each channel
 * between them, with red and blue a third of the circle to either side of green.
 */
#include "charts/chart_colors.h"

namespace qalt {
namespace {

constexpr int kHalf = kHlsMax / 2;
constexpr int kThird = kHlsMax / 3;
constexpr int kSixth = kHlsMax / 6;

// Around the circle a channel rises from `low` to `high`, stays, falls again and stays.
int HueToRgb(int low, int high, int hue) {
  // One correction is enough, since callers shift a hue within the circle by a third at most.
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  const auto slope = [&](int run) { return low + ((high - low) * run + kSixth / 2) / kSixth; };
  if (hue < kSixth) return slope(hue);
  if (hue < kHalf) return high;
  if (hue < 2 * kThird) return slope(2 * kThird - hue);
  return low;
}

}  // namespace

// Hue 0 at luminance 120 and saturation 240 gives levels 0 and 240. Red is looked up at 80 and
// gets 255, green at 0 and blue at 160 get 0.
platform::Color HlsToRgb(int hue, int luminance, int saturation) {
  if (saturation == 0) {
    const auto gray = static_cast<uint8_t>(luminance * UINT8_MAX / kHlsMax);
    return {gray, gray, gray};
  }
  const int high = luminance <= kHalf
                       ? (luminance * (kHlsMax + saturation) + kHalf) / kHlsMax
                       : luminance + saturation - (luminance * saturation + kHalf) / kHlsMax;
  const int low = 2 * luminance - high;
  const auto channel = [&](int turn) {
    return static_cast<uint8_t>((HueToRgb(low, high, hue + turn) * UINT8_MAX + kHalf) / kHlsMax);
  };
  return {channel(kThird), channel(0), channel(-kThird)};
}

}  // namespace qalt
