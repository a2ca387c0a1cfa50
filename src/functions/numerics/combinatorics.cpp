#include "functions/numerics/combinatorics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace qalt {
namespace {

constexpr double kExactLimit = 0x1p53;

// top (top - 1) ..., `count` factors in all. A long product soon overflows, which ends it.
double FallingProduct(double top, double count) {
  double product = 1;
  for (int i = 0; i < count && std::isfinite(product); ++i) product *= top - i;
  return product;
}

// Whether the whole part of n - k is one less than the difference of the whole parts.
bool Borrows(double n, double k) { return std::floor(n - k) < std::floor(n) - std::floor(k); }

double BinomialCoefficient(double n, double k) {
  k = std::min(k, n - k);
  double result = 1;
  for (int i = 1; i <= k && std::isfinite(result); ++i) {
    // Both quotients are whole once the common factor is taken out.
    const auto common = result < kExactLimit ? std::gcd(static_cast<int64_t>(result), i) : 1;
    const auto divisor = i / common;
    result = result / common * ((n - k + i) / divisor);
  }
  return result;
}

}  // namespace

double Factorial(double x) { return x < 0 ? 0 : FallingProduct(std::floor(x), std::floor(x)); }

double Permutations(double n, double k) {
  return FallingProduct(std::floor(n), std::floor(k) + Borrows(n, k));
}

double Combinations(double n, double k) {
  const double whole = BinomialCoefficient(std::floor(n), std::floor(k));
  return Borrows(n, k) ? whole * (std::floor(n) - std::floor(k)) : whole;
}

}  // namespace qalt
