// The gamma and beta functions, complete and incomplete, on which the distributions rest. They keep
// their relative accuracy in the far tails and take a bounded time however large the parameters.
#pragma once

#include <cmath>

namespace qalt {

inline double Square(double x) { return x * x; }

inline double GammaFunction(double x) { return std::tgamma(x); }
// For x > 0.
inline double LogGamma(double x) { return std::lgamma(x); }

// The probabilities below and above a point. They add up to 1, and each has its own full digits.
struct Tails {
  double lower = 0;
  double upper = 1;
  // The density over the logarithm of the point (gamma) or of its odds (beta).
  double kernel = 0;
};

// A point x of [0, 1] together with y = 1 - x, which near 1 holds the digits that x cannot.
struct UnitPoint {
  static UnitPoint At(double x) { return {x, 1 - x}; }
  // The point with x / y = odds.
  static UnitPoint WithOdds(double odds) {
    return std::isinf(odds) ? At(1) : UnitPoint{odds / (1 + odds), 1 / (1 + odds)};
  }
  UnitPoint Mirrored() const { return {y, x}; }

  double x = 0;
  double y = 1;
};

// The parameters a and b are positive throughout.

// x^a e^-x / Gamma(a), for x >= 0.
double GammaKernel(double x, double a);
// The regularized incomplete gamma functions P(a, x) and Q(a, x).
Tails GammaTails(double x, double a);

// x^a y^b / B(a, b).
double BetaKernel(UnitPoint at, double a, double b);
// The regularized incomplete beta function I_x(a, b) and its complement.
Tails BetaTails(UnitPoint at, double a, double b);
inline double IncompleteBeta(UnitPoint at, double a, double b) { return BetaTails(at, a, b).lower; }

}  // namespace qalt
