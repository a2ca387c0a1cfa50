#include "functions/numerics/moments.h"

#include <algorithm>

namespace qalt {

void Moments::Rescale(double x) {
  // Leaves room for the squares and their sum, and makes a second rescaling rare.
  constexpr double kHeadroom = 0x1p200;
  const double scale = NormalizingScale(x);
  if (rescale_above_ > 0) {
    const double change = scale / scale_;
    const double sum = sum_.value();
    sum_ = {};
    sum_.Add(sum * change);
    origin_ *= change;
    mean_offset_ *= change;
    squares_ *= change * change;
  }
  scale_ = scale;
  rescale_above_ = std::abs(x) * kHeadroom;
}

double NormalizingScale(double magnitude) {
  constexpr int kMaxExponent = 1000;
  return std::ldexp(1.0, -std::clamp(std::ilogb(magnitude), -kMaxExponent, kMaxExponent));
}

}  // namespace qalt
