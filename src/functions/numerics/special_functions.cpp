#include "functions/numerics/special_functions.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numbers>

namespace qalt {
namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kTwoPi = 2 * std::numbers::pi;
// Every series and continued fraction below settles well within this; NaN never does.
constexpr int kMaxTerms = 1000;
// From here on they would need about sqrt(parameter) terms, and quadrature takes over.
constexpr double kLargeParameter = 100;
// Below this nearly all the mass lies at 0, and the upper tail cannot be had as 1 - lower.
constexpr double kSmallParameter = 0.1;

// The coefficients of 1/x, 1/x^3, ... in Stirling's series, and the x from which they suffice.
constexpr std::array kStirlingSeries = {1.0 / 12,    -1.0 / 360, 1.0 / 1260,
                                        -1.0 / 1680, 1.0 / 1188, -691.0 / 360360};
constexpr double kStirlingStart = 15;

// ln Gamma(x) less Stirling's formula (x - 1/2) ln x - x + ln sqrt(2 pi).
double StirlingError(double x) {
  if (x < kStirlingStart) {
    return std::log(GammaFunction(x + 1) * std::exp(x) / (std::pow(x, x) * std::sqrt(kTwoPi * x)));
  }
  double sum = 0;
  double power = 1 / x;
  const double ratio = Square(power);
  for (const double coefficient : kStirlingSeries) {
    sum += coefficient * power;
    power *= ratio;
  }
  return sum;
}

// ln Gamma(x + step) - ln Gamma(x), to full relative accuracy however small the step.
double LogGammaRise(double x, double step) {
  double rise = 0;
  while (x < kStirlingStart) rise -= std::log1p(step / x++);
  const double growth = std::log1p(step / x);
  rise += (x - 0.5) * growth - step + step * std::log(x + step);
  double power = 1 / x;
  int degree = 1;
  for (const double coefficient : kStirlingSeries) {
    rise += coefficient * power * std::expm1(-degree * growth);
    power /= Square(x);
    degree += 2;
  }
  return rise;
}

// count ln(count / mean) - excess, where excess = count - mean. The two terms all but cancel near
// the mean, so a series in (count - mean) / (count + mean) serves there.
double Deviance(double count, double mean, double excess) {
  const double v = excess / count / (1 + mean / count);
  if (!(std::abs(v) < 0.5)) {
    const double ratio = count / mean;
    const double log_ratio =
        std::isnormal(ratio) ? std::log(ratio) : std::log(count) - std::log(mean);
    return count * log_ratio - excess;
  }
  double sum = excess * v;
  double power = 2 * v * count;
  for (int degree = 3; std::abs(power) > kEpsilon * sum; degree += 2) {
    power *= Square(v);
    sum += power / degree;
  }
  return sum;
}

// e^z - 1 - z.
double ExpRemainder(double z) {
  if (!(std::abs(z) < 0.25)) return std::expm1(z) - z;
  double term = Square(z) / 2;
  double sum = term;
  for (int n = 3; std::abs(term) > kEpsilon * sum; ++n) {
    term *= z / n;
    sum += term;
  }
  return sum;
}

struct FractionTerm {
  double numerator;
  double denominator;
};

// n1 / (d1 + n2 / (d2 + ...)) for the terms `term(1)`, `term(2)`, ..., evaluated from the front
// through the ratios of successive numerators and denominators, until a term no longer changes it.
template <typename Term>
double ContinuedFraction(Term term) {
  const FractionTerm first = term(1);
  double value = first.denominator;
  double c = value;
  double d = 0;
  for (int m = 2; m < kMaxTerms; ++m) {
    const auto [numerator, denominator] = term(m);
    d = 1 / (denominator + numerator * d);
    c = denominator + numerator / c;
    value *= c * d;
    if (std::abs(c * d - 1) <= kEpsilon) break;
  }
  return first.numerator / value;
}

// The integral over s >= 0 of exp(-(slope s + bend(s))), where bend is convex and starts out as
// curvature s^2 / 2. The integrand is so nearly a piece of a bell curve that one rule fits it.
template <typename Bend>
double IntegrateTail(double slope, double curvature, Bend bend) {
  struct Node {
    double position;
    double weight;
  };
  // The positive half of the 32-point Gauss-Legendre rule.
  static constexpr Node kNodes[] = {
      {0.9972638618494816, 0.007018610009470096}, {0.9856115115452684, 0.01627439473090567},
      {0.9647622555875064, 0.02539206530926206},  {0.9349060759377397, 0.03427386291302143},
      {0.8963211557660521, 0.04283589802222668},  {0.84936761373257, 0.050998059262376175},
      {0.7944837959679424, 0.058684093478535544}, {0.7321821187402897, 0.06582222277636185},
      {0.6630442669302152, 0.0723457941088485},   {0.5877157572407623, 0.07819389578707031},
      {0.5068999089322294, 0.08331192422694675},  {0.42135127613063533, 0.08765209300440381},
      {0.33186860228212767, 0.09117387869576389}, {0.23928736225213706, 0.09384439908080457},
      {0.1444719615827965, 0.09563872007927486},  {0.04830766568773832, 0.0965400885147278}};
  constexpr double kNegligibleDecay = 37;  // e^-37 is below the last bit
  constexpr double kWidening = 1.1;

  const auto decay = [&](double s) { return slope * s + bend(s); };
  const double bell = std::sqrt(2 * kNegligibleDecay) * std::sqrt(curvature);
  double width = 2 * kNegligibleDecay / (slope + std::hypot(slope, bell));
  for (int i = 0; i < kMaxTerms && decay(width) < kNegligibleDecay; ++i) width *= kWidening;

  const double half = width / 2;
  double sum = 0;
  for (const auto [position, weight] : kNodes) {
    sum += weight *
           (std::exp(-decay(half * (1 - position))) + std::exp(-decay(half * (1 + position))));
  }
  return sum * half;
}

// The tails for a small a, where the lower one is exp(log_factor) (1 + a sum of c_n / (a + n)),
// with c_0 = 1 and c_n = c_(n-1) ratio(n).
template <typename Ratio>
Tails SmallParameterTails(double a, double log_factor, double kernel, Ratio ratio) {
  double sum = 0;
  double term = 1;
  for (int n = 1; n < kMaxTerms && std::abs(term) > kEpsilon * std::abs(sum); ++n) {
    term *= ratio(n);
    sum += term / (a + n);
  }
  const double log_lower = std::min(log_factor + std::log1p(a * sum), 0.0);
  return {std::exp(log_lower), -std::expm1(log_lower), kernel};
}

Tails FromLower(double lower, double kernel) { return {lower, 1 - lower, kernel}; }
Tails Mirrored(Tails tails) { return {tails.upper, tails.lower, tails.kernel}; }

// P(a, x) / kernel, for x < a + 1.
double GammaSeries(double x, double a) {
  double term = 1 / a;
  double sum = term;
  for (int n = 1; n < kMaxTerms && term > kEpsilon * sum; ++n) {
    term *= x / (a + n);
    sum += term;
  }
  return sum;
}

// Q(a, x) / kernel, for x >= a + 1.
double GammaContinuedFraction(double x, double a) {
  return ContinuedFraction([=](int m) {
    return FractionTerm{m == 1 ? 1 : (m - 1) * (a - (m - 1)), x - a + (2 * m - 1)};
  });
}

// a - (a + b) x: how far the point lies below the mean, free of the rounding of a + b and of the
// product.
double BetaExcess(UnitPoint at, double a, double b) {
  if (at.x > at.y) return -BetaExcess(at.Mirrored(), b, a);
  const double sum = a + b;
  const double sum_error = std::min(a, b) - (sum - std::max(a, b));
  return std::fma(-sum, at.x, a) - sum_error * at.x;
}

// I_x(a, b) / kernel, for x <= (a + 1) / (a + b + 2). Its terms are written in a and in the point's
// distance below the mean, so that they do not cancel when x is near 1.
double BetaContinuedFraction(UnitPoint at, double a, double b) {
  const double x = at.x;
  const double shift = BetaExcess(at, a, b) + 1;
  const double rest = ContinuedFraction([=](int m) {
    const double width = a + (2 * m - 1);
    const double fall = (b - m) * x * m;
    return FractionTerm{(a + (m - 1)) / width * ((a + b + (m - 1)) * x / width) * fall,
                        m + fall / width + (a + m) / (width + 2) * (shift + m * (1 + at.y))};
  });
  return 1 / (a / (a + 1) * shift + rest);
}

// The tails for a point on the lower side of the bulk.
Tails BetaTailsFromBelow(UnitPoint at, double a, double b) {
  const double x = at.x;
  const double y = at.y;
  const double kernel = BetaKernel(at, a, b);
  if (a < kSmallParameter && x > 0) {
    const double log_factor = a * std::log(x) + LogGammaRise(b, a) - LogGammaRise(1, a);
    return SmallParameterTails(a, log_factor, kernel, [=](int n) { return (n - b) * x / n; });
  }
  if (kernel == 0) return FromLower(0, 0);
  if (std::min(a, b) < kLargeParameter) {
    return FromLower(kernel * BetaContinuedFraction(at, a, b), kernel);
  }
  // The variable is the fall in the logarithm of the odds.
  const auto bend = [=](double s) {
    return (a + b) * std::log1p(y * ExpRemainder(x * s) + x * ExpRemainder(-y * s));
  };
  return FromLower(kernel * IntegrateTail(BetaExcess(at, a, b), (a + b) * x * y, bend), kernel);
}

}  // namespace

double GammaKernel(double x, double a) {
  if (x == 0 || std::isinf(x)) return 0;
  return std::sqrt(a / kTwoPi) * std::exp(-StirlingError(a) - Deviance(a, x, a - x));
}

Tails GammaTails(double x, double a) {
  if (x <= 0) return FromLower(0, 0);
  const double kernel = GammaKernel(x, a);
  if (a < kSmallParameter && x < a + 1) {
    const double log_factor = a * std::log(x) - LogGammaRise(1, a);
    return SmallParameterTails(a, log_factor, kernel, [=](int n) { return -x / n; });
  }
  const bool below = x - a < 1;
  double ratio = 0;
  if (kernel != 0 && a < kLargeParameter) {
    ratio = below ? GammaSeries(x, a) : GammaContinuedFraction(x, a);
  } else if (kernel != 0) {
    // The variable is the change in the logarithm of the point.
    const double away = below ? -1 : 1;
    ratio = IntegrateTail(away * (x - a), x, [=](double s) { return x * ExpRemainder(away * s); });
  }
  const Tails tails = FromLower(kernel * ratio, kernel);
  return below ? tails : Mirrored(tails);
}

double BetaKernel(UnitPoint at, double a, double b) {
  if (at.x == 0 || at.y == 0) return 0;
  const double sum = a + b;
  const double excess = BetaExcess(at, a, b);
  const double exponent = StirlingError(sum) - StirlingError(a) - StirlingError(b) -
                          Deviance(a, sum * at.x, excess) - Deviance(b, sum * at.y, -excess);
  return std::sqrt(std::max(a, b) / sum * std::min(a, b) / kTwoPi) * std::exp(exponent);
}

Tails BetaTails(UnitPoint at, double a, double b) {
  // x <= (a + 1) / (a + b + 2), in a form that holds when a or b swallows the constants.
  if (BetaExcess(at, a, b) >= at.x - at.y) return BetaTailsFromBelow(at, a, b);
  return Mirrored(BetaTailsFromBelow(at.Mirrored(), b, a));
}

}  // namespace qalt
