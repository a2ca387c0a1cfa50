#include "functions/numerics/quantiles.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numbers>
#include <span>

#include "functions/numerics/distributions.h"

namespace qalt {
namespace {

using Limits = std::numeric_limits<double>;

// With the coefficient of the highest power first.
double Polynomial(std::span<const double> coefficients, double x) {
  double value = 0;
  for (const double coefficient : coefficients) value = value * x + coefficient;
  return value;
}

// P. J. Acklam's rational approximation, good to nine digits, for 0 < p <= 1/2.
double EstimateStandardNormal(double p) {
  constexpr double kTailStart = 0.02425;
  constexpr std::array kCentralNumerator = {-39.6968302866538, 220.946098424521,  -275.928510446969,
                                            138.357751867269,  -30.6647980661472, 2.50662827745924};
  constexpr std::array kCentralDenominator = {-54.4760987982241, 161.585836858041,
                                              -155.698979859887, 66.8013118877197,
                                              -13.2806815528857, 1.0};
  constexpr std::array kTailNumerator = {-0.00778489400243029, -0.322396458041136,
                                         -2.40075827716184,    -2.54973253934373,
                                         4.37466414146497,     2.93816398269878};
  constexpr std::array kTailDenominator = {0.00778469570904146, 0.32246712907004, 2.445134137143,
                                           3.75440866190742, 1.0};
  if (p < kTailStart) {
    const double q = std::sqrt(-2 * std::log(p));
    return Polynomial(kTailNumerator, q) / Polynomial(kTailDenominator, q);
  }
  const double q = p - 0.5;
  return q * Polynomial(kCentralNumerator, q * q) / Polynomial(kCentralDenominator, q * q);
}

// A probability to be reached, told by its smaller tail, which has the more digits.
struct Target {
  static Target Lower(double p) { return p <= 0.5 ? Target{p, false} : Target{1 - p, true}; }
  static Target Upper(double p) { return p <= 0.5 ? Target{p, true} : Target{1 - p, false}; }

  double NormalScore() const {
    return is_upper ? -InverseStandardNormal(tail) : InverseStandardNormal(tail);
  }

  double tail;
  bool is_upper;
};

// The x >= 0 at which `tails_at(x)` meets the target, for a distribution whose logarithm is roughly
// normal around ln(center) with the given variance.
//
// Newton's method runs on ln(tail) over ln(x). That curve is concave for every distribution here,
// so the steps converge from any point where the tail is not 0; from the others, bisection takes
// over.
template <typename TailsAt>
double SolveQuantile(Target target, double center, double variance, TailsAt tails_at) {
  constexpr int kMaxSteps = 200;
  constexpr double kSettled = 1e-9;  // one more step squares the error
  if (target.tail == 0) return target.is_upper ? Limits::infinity() : 0;

  double low = 0;
  double high = Limits::infinity();
  double x = center * std::exp(target.NormalScore() * std::sqrt(std::min(variance, 1.0)));
  if (target.is_upper) x = std::min(x, center * (1 + variance * -std::log(target.tail)) * 2);
  for (int i = 0; i < kMaxSteps; ++i) {
    x = std::clamp(x, Limits::min(), Limits::max());
    const Tails tails = tails_at(x);
    const double tail = target.is_upper ? tails.upper : tails.lower;
    if (std::isnan(tail)) return tail;
    ((tail < target.tail) == target.is_upper ? high : low) = x;
    if (high == Limits::min()) return 0;
    if (low == Limits::max()) return Limits::infinity();

    const double miss = std::log(tail / target.tail);
    const double step = (target.is_upper ? miss : -miss) * (tail / tails.kernel);
    const double next = x * std::exp(step);
    if (next == x || std::max(std::abs(miss), std::abs(step)) < kSettled) return next;
    if (next > low && next < high) {
      x = next;
    } else if (low == 0 || std::isinf(high)) {
      // Nothing is known yet of the other side: try the center, and then the very end.
      x = center > low && center < high ? center : low == 0 ? low : high;
    } else {
      x = std::sqrt(low) * std::sqrt(high);
      if (x <= low || x >= high) break;
    }
  }
  return x;
}

double InverseStandardGamma(Target target, double a) {
  return SolveQuantile(target, a, 1 / a, [=](double x) { return GammaTails(x, a); });
}

}  // namespace

double InverseStandardNormal(double p) {
  if (p > 0.5) return -InverseStandardNormal(1 - p);
  if (p == 0) return -Limits::infinity();
  const double z = EstimateStandardNormal(p);
  // One step of Halley's method gives the rest. Near the middle only erf has them.
  const double miss = p > 0.25 ? std::erf(z / std::numbers::sqrt2) / 2 - (p - 0.5)
                               : ComputeStandardNormalCdf(z) - p;
  const double step = miss / NormalDensity(z, 0, 1);
  return z - step / (1 + z * step / 2);
}

double InverseGamma(double p, double alpha, double beta) {
  return InverseStandardGamma(Target::Lower(p), alpha) * beta;
}

double InverseChiSquare(double p, double degrees) {
  return InverseStandardGamma(Target::Upper(p), degrees / 2) * 2;
}

double InverseBeta(double p, double alpha, double beta, double low, double high) {
  const UnitPoint at = UnitPoint::WithOdds(SolveQuantile(
      Target::Lower(p), alpha / beta, 1 / alpha + 1 / beta,
      [=](double odds) { return BetaTails(UnitPoint::WithOdds(odds), alpha, beta); }));
  return at.x <= at.y ? low + at.x * (high - low) : high - at.y * (high - low);
}

double InverseFDistribution(double p, double degrees1, double degrees2) {
  return SolveQuantile(Target::Upper(p), 1, 2 / degrees1 + 2 / degrees2,
                       [=](double x) { return FDistributionTails(x, degrees1, degrees2); });
}

double InverseStudentT(double p, double degrees) {
  constexpr double kVarianceOfLogarithm = 0.2;
  return SolveQuantile(Target::Upper(p), 1, kVarianceOfLogarithm,
                       [=](double x) { return StudentTTails(x, degrees); });
}

double CriticalBinomial(double trials, double p, double alpha) {
  // A cumulative probability that equals alpha must count as reaching it, rounding or not.
  constexpr double kSlack = 1e-13;
  const double n = std::floor(trials);
  if (alpha == 0 || p == 0) return 0;
  if (alpha == 1) return n;
  const auto reaches = [=](double count) {
    const Tails tails = BinomialTails(count, n, p);
    return alpha <= 0.5 ? tails.lower >= alpha * (1 - kSlack)
                        : tails.upper <= (1 - alpha) * (1 + kSlack) + Limits::epsilon() / 4;
  };

  double too_few = -1;
  double enough = n;
  // Probes spread out from the normal estimate until they enclose the answer, and then bisect.
  double probe = std::floor(n * p + InverseStandardNormal(alpha) * std::sqrt(n * p * (1 - p)));
  probe = std::max(0.0, std::min(probe, n - 1));
  double stride = std::max(1.0, std::floor(probe * Limits::epsilon()));
  while (true) {
    if (!(probe > too_few && probe < enough)) probe = std::floor(too_few / 2 + enough / 2);
    if (!(probe > too_few && probe < enough)) return enough;
    if (reaches(probe)) {
      enough = probe;
      probe -= stride;
    } else {
      too_few = probe;
      probe += stride;
    }
    stride *= 2;
  }
}

}  // namespace qalt
