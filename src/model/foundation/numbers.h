// Small conversions between numbers that are defined for every argument.
#pragma once

#include <climits>

namespace qalt {

inline constexpr double kPercentPerWhole = 100;

constexpr int SignOfNumber(double x) { return (x > 0) - (x < 0); }

// Truncates towards zero, stopping at the ends of int. Not-a-number gives 0.
constexpr int TruncateToInt(double x) {
  if (x >= INT_MAX) return INT_MAX;
  if (x > INT_MIN) return static_cast<int>(x);
  return x <= INT_MIN ? INT_MIN : 0;
}

// a * b / c, truncated towards zero.
constexpr int MulDivDouble(int a, int b, double c) {
  return c == 0 ? 0 : TruncateToInt(static_cast<double>(a) * b / c);
}

}  // namespace qalt
