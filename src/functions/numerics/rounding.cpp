#include "functions/numerics/rounding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/foundation/numbers.h"

namespace qalt {
namespace {

// Every decimal of so many digits survives the trip through a double.
constexpr int kReliableDigits = std::numeric_limits<double>::digits10;
constexpr int kMaxDigits = std::numeric_limits<double>::max_digits10;
// Further decimals than these cannot change any double.
constexpr int kMaxDecimals = 400;
// The last bits of a number count as noise only while they lie well below both the units and the
// step that is rounded to: while the number, and the number of steps, are below this.
constexpr double kNoiseLimit = 1e12;
constexpr double kRelativeNoise = 4 * std::numeric_limits<double>::epsilon();
constexpr double kWholeNumberTolerance = 1e-11;

constexpr auto kPowersOfTen = [] {
  std::array<uint64_t, kMaxDigits + 2> powers{1};
  for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();
constexpr int kLastPower = kPowersOfTen.size() - 1;

using NumberText = std::array<char, 32>;

// The magnitude significand * 10^exponent.
struct Decimal {
  uint64_t significand = 0;
  int exponent = 0;
};

// The magnitude of a finite `x` to so many significant digits, or to the fewest that identify it.
Decimal ToDecimal(double x, std::optional<int> digits = std::nullopt) {
  constexpr auto kFormat = std::chars_format::scientific;
  NumberText text;
  char* const limit = text.data() + text.size();
  const char* end = digits
                        ? std::to_chars(text.data(), limit, std::abs(x), kFormat, *digits - 1).ptr
                        : std::to_chars(text.data(), limit, std::abs(x), kFormat).ptr;
  Decimal decimal;
  int decimals = -1;
  const char* next = text.data();
  for (; *next != 'e'; ++next) {
    if (*next == '.') continue;
    decimal.significand = decimal.significand * 10 + (*next - '0');
    ++decimals;
  }
  std::from_chars(next + (next[1] == '+' ? 2 : 1), end, decimal.exponent);
  decimal.exponent -= decimals;
  return decimal;
}

double ToDouble(Decimal decimal) {
  NumberText text;
  char* const limit = text.data() + text.size();
  char* end = std::to_chars(text.data(), limit - 1, decimal.significand).ptr;
  *end++ = 'e';
  end = std::to_chars(end, limit, decimal.exponent).ptr;
  // What remains when the decimal is beyond the range of a double.
  double value = decimal.exponent > 0 ? std::numeric_limits<double>::infinity() : 0;
  std::from_chars(text.data(), end, value);
  return value;
}

bool RoundsOutward(Rounding rounding, bool negative, uint64_t rest, uint64_t step) {
  switch (rounding) {
    case Rounding::HalfUp: return negative ? 2 * rest > step : 2 * rest >= step;
    case Rounding::HalfAwayFromZero: return 2 * rest >= step;
    case Rounding::AwayFromZero: return rest > 0;
    case Rounding::TowardZero: break;
  }
  return false;
}

double WithSignOf(double magnitude, double x) {
  return magnitude == 0 ? 0 : std::copysign(magnitude, x);
}

double RoundWithTolerance(double x, int digits, Rounding rounding) {
  const double whole = std::round(x);
  const bool is_whole = digits == 0 && std::abs(x - whole) <= kWholeNumberTolerance;
  return RoundDecimal(is_whole ? whole : x, digits, rounding);
}

// count * step for a whole `count`, exact in decimal where the step is a short decimal.
double Multiple(double count, double step) {
  const double product = count * step;
  if (!std::isfinite(product) || step == std::trunc(step)) return product;
  Decimal decimal = ToDecimal(step);
  const bool is_short = decimal.significand < kPowersOfTen[kReliableDigits];
  const bool fits = std::abs(count) * decimal.significand < kPowersOfTen[kLastPower];
  if (!is_short || !fits) return product;
  decimal.significand *= static_cast<uint64_t>(std::abs(count));
  return std::copysign(ToDouble(decimal), product);
}

// Whether `x` stands for `multiple`, which is `count` steps from zero.
bool IsOnStep(double x, double multiple, double count) {
  const bool may_be_noisy = std::max(std::abs(x), std::abs(count)) < kNoiseLimit;
  return std::abs(x - multiple) <= (may_be_noisy ? kRelativeNoise * std::abs(x) : 0);
}

// The multiple of `step` next to `x`, toward the lower (-1) or the higher (1) count of steps.
double AdjacentMultiple(double x, double step, int direction) {
  if (step == 0) return 0;
  double count = std::round(x / step);
  if (std::isinf(count)) return x;
  double multiple = Multiple(count, step);
  if (!IsOnStep(x, multiple, count) &&
      SignOfNumber(x - multiple) * SignOfNumber(step) == direction) {
    count += direction;
    multiple = Multiple(count, step);
  }
  return WithSignOf(multiple, multiple);
}

}  // namespace

double RoundDecimal(double x, int digits, Rounding rounding) {
  if (!std::isfinite(x)) return x;
  digits = std::clamp(digits, -kMaxDecimals, kMaxDecimals);
  const bool may_be_noisy = std::abs(x) * std::pow(10.0, std::max(digits, 0)) < kNoiseLimit;
  const Decimal decimal = may_be_noisy ? ToDecimal(x, kReliableDigits) : ToDecimal(x);
  const int dropped = -digits - decimal.exponent;
  if (dropped <= 0) return WithSignOf(x, x);

  const uint64_t step = kPowersOfTen[std::min(dropped, kLastPower)];
  const uint64_t steps =
      decimal.significand / step + RoundsOutward(rounding, x < 0, decimal.significand % step, step);
  return WithSignOf(ToDouble({steps, -digits}), x);
}

double RoundAwayFromZero(double x, int digits) {
  return RoundWithTolerance(x, digits, Rounding::AwayFromZero);
}

double RoundTowardZero(double x, int digits) {
  return RoundWithTolerance(x, digits, Rounding::TowardZero);
}

double RoundToEven(double x) {
  const double whole = std::ceil(std::abs(x));
  return WithSignOf(whole + std::fmod(whole, 2), x);
}

double RoundToOdd(double x) {
  const double whole = std::ceil(std::abs(x));
  const double odd = std::fmod(whole, 2) == 0 ? whole + 1 : whole;
  return x < 0 ? -odd : odd;
}

double FloorToMultiple(double x, double step) { return AdjacentMultiple(x, step, -1); }

double CeilingToMultiple(double x, double step) { return AdjacentMultiple(x, step, 1); }

double FloorModulo(double x, double divisor) {
  const double rest = std::fmod(x, divisor);
  if (rest == 0) return 0;
  // fmod is exact, but a divisor such as 0.1 is not: its multiples must leave no rest.
  if (divisor != std::trunc(divisor)) {
    const double count = std::round(x / divisor);
    if (IsOnStep(x, Multiple(count, divisor), count)) return 0;
  }
  return (rest < 0) == (divisor < 0) ? rest : rest + divisor;
}

double DecimalDifference(double a, double b) {
  if (!std::isfinite(a - b)) return a - b;
  const int decimals = -std::min(ToDecimal(a).exponent, ToDecimal(b).exponent);
  return RoundDecimal(a - b, decimals, Rounding::HalfAwayFromZero);
}

}  // namespace qalt
