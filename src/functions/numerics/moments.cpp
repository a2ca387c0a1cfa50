#include "functions/numerics/moments.h"

#include <algorithm>

namespace qalt {

double ScaledProduct::TakeExponent(double x) {
  int own = 0;
  int other = 0;
  fraction_ = std::frexp(fraction_, &own);
  x = std::frexp(x, &other);
  exponent_ += own + other;
  return x;
}

double ScaledProduct::value() const {
  constexpr int64_t kBeyondRange = 3000;
  return std::ldexp(fraction_,
                    static_cast<int>(std::clamp(exponent_, -kBeyondRange, kBeyondRange)));
}

double ScaledProduct::Root(int64_t n) const {
  // What n does not divide of the exponent stays under the root, where an exact root survives.
  ScaledProduct rest;
  int shift = 0;
  rest.fraction_ = std::frexp(fraction_, &shift);
  const int64_t exponent = exponent_ + shift;
  rest.exponent_ = exponent % n;
  const double degree = static_cast<double>(n);
  const double root = std::isnormal(rest.value())
                          ? std::pow(rest.value(), 1 / degree)
                          : std::exp2((std::log2(rest.fraction_) + rest.exponent_) / degree);
  return std::ldexp(root, static_cast<int>(exponent / n));
}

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
