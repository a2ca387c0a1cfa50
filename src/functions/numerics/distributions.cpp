/*
 * Each distribution is reduced to a few shared pieces: a closed form from the standard library,
 * the gamma or beta tails, or one binomial term. BinomialProbability is that term, and the
 * negative binomial and hypergeometric probabilities are built from it, while GammaDensity also
 * serves Poisson. Probabilities travel as a UnitPoint, which holds x and its complement y, so that
 * digits near 1 survive. Counts are floored before use, and the domain is left to the caller.
 */
#include "functions/numerics/distributions.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "functions/numerics/combinatorics.h"

namespace qalt {
namespace {

// Up to here the binomial coefficients are exact, so that a probability such as 15/128 comes out
// exactly when it is simply multiplied out.
constexpr double kFewTrials = 56;

// x^count, for a whole count.
double Power(UnitPoint at, double count) {
  // When x rounds to 1, only y still tells them apart. With y = 1e-20 and a count of 1e20, pow
  // would give 1, and the second form gives exp(-1).
  return 1 - at.x == at.y ? std::pow(at.x, count) : std::exp(count * std::log1p(-at.y));
}

double BinomialProbability(double successes, double failures, UnitPoint p) {
  const double trials = successes + failures;
  if (successes == 0 || failures == 0 || trials <= kFewTrials) {
    const double powers = Power(p, successes) * Power(p.Mirrored(), failures);
    if (successes == 0 || failures == 0) return powers;
    // A product of powers that underflowed has lost digits, so even a few trials then go on to the
    // kernel.
    if (std::isnormal(powers)) return Combinations(trials, successes) * powers;
  }
  // C(n, s) is (1/s + 1/f) / B(s, f): for 2 and 3, 5/6 * 12 = 10. Both counts are above 0 here, as
  // the earlier return took the zeros.
  return BetaKernel(p, successes, failures) * (1 / successes + 1 / failures);
}

double GammaDensity(double x, double alpha) {
  if (std::isinf(x)) return 0;
  if (alpha > 1) return GammaKernel(x, alpha - 1) / (alpha - 1);
  // At 0 the quotient would be 0/0. The power alone gives 1 for an alpha of 1 and infinity below
  // that.
  return (x == 0 ? std::pow(x, alpha - 1) : std::pow(x, alpha) / x) * std::exp(-x) /
         GammaFunction(alpha);
}

}  // namespace

double NormalDensity(double x, double mean, double deviation) {
  if (deviation == 0) return 0;
  constexpr double kPeak = std::numbers::inv_sqrtpi / std::numbers::sqrt2;
  return kPeak * std::exp(-Square((x - mean) / deviation) / 2) / deviation;
}

double NormalCumulative(double x, double mean, double deviation) {
  return std::erfc((mean - x) / deviation / std::numbers::sqrt2) / 2;
}

double NormalDistribution(double x, double mean, double deviation, bool cumulative) {
  return cumulative ? NormalCumulative(x, mean, deviation) : NormalDensity(x, mean, deviation);
}

double ExponentialDistribution(double x, double lambda, bool cumulative) {
  return cumulative ? -std::expm1(-lambda * x) : lambda * std::exp(-lambda * x);
}

double WeibullDistribution(double x, double alpha, double beta, bool cumulative) {
  const double hazard = std::pow(x / beta, alpha);
  if (cumulative) return -std::expm1(-hazard);
  const double survival = std::exp(-hazard);
  // For an alpha above 1 the power can be infinite once survival has vanished, and their product
  // would be undefined.
  return survival == 0 ? 0 : alpha / beta * std::pow(x / beta, alpha - 1) * survival;
}

double GammaDistribution(double x, double alpha, double beta, bool cumulative) {
  if (x < 0) return 0;
  const double z = x / beta;
  // With a large alpha the curve is so steep that the rounding of this quotient would show.
  const double dropped = std::isnormal(z) ? std::fma(-z, beta, x) / x : 0;
  if (cumulative) {
    const Tails tails = GammaTails(z, alpha);
    // The kernel is the slope over ln x, so this is a first-order correction, which may step just
    // outside 0 to 1.
    return std::clamp(tails.lower + tails.kernel * dropped, 0.0, 1.0);
  }
  const double density = GammaDensity(z, alpha) / beta;
  return density == 0 ? 0 : density * std::exp((alpha - 1 - z) * dropped);
}

double ChiSquareTail(double x, double degrees) { return GammaTails(x / 2, degrees / 2).upper; }

double BetaDistribution(double x, double alpha, double beta, double low, double high) {
  return IncompleteBeta({(x - low) / (high - low), (high - x) / (high - low)}, alpha, beta);
}

Tails StudentTTails(double x, double degrees) {
  // Beyond this the square might overflow, and the tail is a pure power of x.
  constexpr double kFarOut = 1e100;
  const double t = std::abs(x);
  Tails tails =
      BetaTails(UnitPoint::WithOdds(Square(std::min(t, kFarOut)) / degrees), 0.5, degrees / 2);
  const double fall = t > kFarOut ? std::pow(kFarOut / t, degrees) : 1;
  tails.upper *= fall;
  // The kernel is taken over ln t^2, which moves twice as fast as ln |t|.
  tails.kernel *= 2 * fall;
  return tails;
}

Tails FDistributionTails(double x, double degrees1, double degrees2) {
  const double d1 = std::floor(degrees1);
  const double d2 = std::floor(degrees2);
  const UnitPoint at =
      x <= 1 ? UnitPoint::WithOdds(d1 / d2 * x) : UnitPoint::WithOdds(d2 / d1 / x).Mirrored();
  return BetaTails(at, d1 / 2, d2 / 2);
}

Tails BinomialTails(double successes, double trials, double p) {
  const double k = std::floor(successes);
  const double n = std::floor(trials);
  if (k >= n) return {.lower = 1, .upper = 0};
  if (!(n <= kFewTrials)) return BetaTails(UnitPoint::At(p).Mirrored(), n - k, k + 1);
  Tails tails{.lower = 0, .upper = 0};
  const UnitPoint at = UnitPoint::At(p);
  const auto count = static_cast<int>(n);
  int64_t ways = 1;
  for (int i = 0; i <= count; ++i) {
    (i <= k ? tails.lower : tails.upper) += ways * Power(at, i) * Power(at.Mirrored(), count - i);
    // Steps from C(n, i) to C(n, i + 1), as in 1, 4, 6, 4, 1 for four trials. Multiplying first
    // keeps the division whole, and up to 56 trials the product fits 64 bits.
    ways = ways * (count - i) / (i + 1);
  }
  if (tails.lower > tails.upper) tails.lower = 1 - tails.upper;
  return tails;
}

double BinomialDistribution(double successes, double trials, double p, bool cumulative) {
  if (cumulative) return BinomialTails(successes, trials, p).lower;
  const double k = std::floor(successes);
  return BinomialProbability(k, std::floor(trials) - k, UnitPoint::At(p));
}

double NegativeBinomialProbability(double failures, double successes, double p) {
  const double f = std::floor(failures);
  const double s = std::floor(successes);
  // The last trial must be a success, which holds for s / (s + f) of the orders: with s = 2 and f
  // = 1, two of three.
  return s / (s + f) * BinomialProbability(s, f, UnitPoint::At(p));
}

double PoissonDistribution(double events, double mean, bool cumulative) {
  const double k = std::floor(events);
  return cumulative ? GammaTails(mean, k + 1).upper : GammaDensity(mean, k + 1);
}

double HypergeometricProbability(double hits, double sample, double marked, double population) {
  const double x = std::floor(hits);
  // The two roles can be swapped, and the smaller sample is the less sensitive to rounding.
  const double n = std::floor(std::min(sample, marked));
  const double m = std::floor(std::max(sample, marked));
  const double total = std::floor(population);
  const double left_unmarked = (total - m) - (n - x);
  // More unmarked members would be drawn than there are.
  if (left_unmarked < 0) return 0;
  if (n == 0) return 1;
  // The powers of p cancel whatever it is; this choice keeps all three terms near their peaks.
  const UnitPoint p = UnitPoint::At(n / total);
  const double probability = BinomialProbability(x, m - x, p) /
                             BinomialProbability(n, total - n, p) *
                             BinomialProbability(n - x, left_unmarked, p);
  return std::min(probability, 1.0);
}

}  // namespace qalt
