// The worksheet functions for probability distributions: the domain of each, and its routine.
#include <cmath>

#include "engine/function_table.h"
#include "functions/families.h"
#include "functions/numeric.h"
#include "functions/numerics/distributions.h"
#include "functions/numerics/quantiles.h"

namespace qalt {
namespace {

// Every check is written so that NaN fails it.
bool IsProbability(double p) { return p >= 0 && p <= 1; }

// The lower limit is included and the upper one is not. Fractions are accepted, and because the
// least value is 1, a caller that floors the result never gets 0.
bool IsDegreesOfFreedom(double degrees) {
  constexpr double kLimit = 1e10;
  return degrees >= 1 && degrees < kLimit;
}

// ---- The normal family

NumberResult Normdist(double x, double mean, double deviation, double cumulative) {
  if (!(deviation > 0)) return ErrorValue::Num;
  // The flag arrives as a number here, not as a bool, and loses its fraction first: 0.5 asks for
  // the density, while -1 asks for the cumulative value.
  return NormalDistribution(x, mean, deviation, std::trunc(cumulative) != 0);
}

NumberResult Norminv(double p, double mean, double deviation) {
  // The limits 0 and 1 count as probabilities, so p may reach InverseStandardNormal at either end.
  if (!(IsProbability(p) && deviation > 0)) return ErrorValue::Num;
  // The standard quantile is stretched by the deviation and moved by the mean; p = 0.5 gives the
  // mean itself.
  return mean + deviation * InverseStandardNormal(p);
}

NumberResult Normsinv(double p) { return Norminv(p, 0, 1); }

NumberResult Lognormdist(double x, double mean, double deviation) {
  // This check must precede the logarithm, which has no finite value at 0 and none at all below
  // it. The mean and deviation are those of log(x), not of x.
  if (!(x > 0 && deviation > 0)) return ErrorValue::Num;
  return NormalCumulative(std::log(x), mean, deviation);
}

NumberResult Loginv(double p, double mean, double deviation) {
  // The quantile is found for the logarithm and then raised back. Norminv also does the domain
  // checks, so its error has to be passed on before number() is read.
  const NumberResult logarithm = Norminv(p, mean, deviation);
  return logarithm.error() ? logarithm : std::exp(logarithm.number());
}

NumberResult Standardize(double x, double mean, double deviation) {
  if (!(deviation > 0)) return ErrorValue::Num;
  return (x - mean) / deviation;
}

NumberResult Confidence(double alpha, double deviation, double size) {
  if (!(alpha > 0 && alpha < 1 && deviation > 0 && size >= 1)) return ErrorValue::Num;
  // Half of alpha lies in the lower tail, where the quantile is negative, hence the minus sign.
  // With alpha 0.05, deviation 2 and size 16.9, the size becomes 16 and the result is about 1.96 *
  // 2 / 4 = 0.98. Since size is at least 1, the root is never 0.
  return -InverseStandardNormal(alpha / 2) * deviation / std::sqrt(std::floor(size));
}

// ---- The gamma family

NumberResult Gammaln(double x) {
  if (!(x > 0)) return ErrorValue::Num;
  return LogGamma(x);
}

// The gamma and Weibull distributions have the same domain, so they share this check, and the
// template argument names the routine to call.
template <auto kDistribution>
NumberResult WithShapeAndScale(double x, double alpha, double beta, bool cumulative) {
  if (!(x >= 0 && alpha > 0 && beta > 0)) return ErrorValue::Num;
  return kDistribution(x, alpha, beta, cumulative);
}

NumberResult Gammainv(double p, double alpha, double beta) {
  if (!(IsProbability(p) && alpha > 0 && beta > 0)) return ErrorValue::Num;
  return InverseGamma(p, alpha, beta);
}

NumberResult Expondist(double x, double lambda, bool cumulative) {
  if (!(x >= 0 && lambda > 0)) return ErrorValue::Num;
  return ExponentialDistribution(x, lambda, cumulative);
}

NumberResult Chidist(double x, double degrees) {
  if (!(x >= 0 && IsDegreesOfFreedom(degrees))) return ErrorValue::Num;
  // The degrees are floored only after the check: 3.9 counts as 3, and 0.9 is refused instead of
  // becoming 0.
  return ChiSquareTail(x, std::floor(degrees));
}

NumberResult Chiinv(double p, double degrees) {
  if (!(IsProbability(p) && IsDegreesOfFreedom(degrees))) return ErrorValue::Num;
  // Flooring as in Chidist makes both functions use the same distribution for the same fractional
  // degrees.
  return InverseChiSquare(p, std::floor(degrees));
}

// ---- The beta family

NumberResult Betadist(double x, double alpha, double beta, std::optional<double> given_low,
                      std::optional<double> given_high) {
  const double low = given_low.value_or(0);
  const double high = given_high.value_or(1);
  // The bounds are checked through x: if low exceeds high, no x can satisfy both comparisons, so
  // the call ends in !!Num.
  if (!(alpha > 0 && beta > 0 && x >= low && x <= high)) return ErrorValue::Num;
  return BetaDistribution(x, alpha, beta, low, high);
}

NumberResult Betainv(double p, double alpha, double beta, std::optional<double> low,
                     std::optional<double> high) {
  // Only p and the two shapes are checked here. The bounds go to InverseBeta as given, or as 0 and
  // 1 when absent.
  if (!(IsProbability(p) && alpha > 0 && beta > 0)) return ErrorValue::Num;
  return InverseBeta(p, alpha, beta, low.value_or(0), high.value_or(1));
}

NumberResult Fdist(double x, double degrees1, double degrees2) {
  if (!(x >= 0 && IsDegreesOfFreedom(degrees1) && IsDegreesOfFreedom(degrees2))) {
    return ErrorValue::Num;
  }
  // Both degrees are passed on with their fractions, unlike in Chidist and Tdist, which floor them
  // first.
  return FDistributionTail(x, degrees1, degrees2);
}

NumberResult Finv(double p, double degrees1, double degrees2) {
  // The lower end of p is excluded, unlike in IsProbability: an upper tail of exactly 0 is reached
  // at no finite value.
  if (!(p > 0 && p <= 1 && IsDegreesOfFreedom(degrees1) && IsDegreesOfFreedom(degrees2))) {
    return ErrorValue::Num;
  }
  return InverseFDistribution(p, degrees1, degrees2);
}

NumberResult Tdist(double x, double degrees, double tails) {
  // Tails must be exactly 1 or 2, so 1.5 is refused and not truncated. Degrees have no upper limit
  // here, unlike in IsDegreesOfFreedom.
  if (!(degrees >= 1 && (tails == 1 || tails == 2))) return ErrorValue::Num;
  // The routine gives both tails together, and the factor keeps the share asked for: a two-tailed
  // 0.05 stays 0.05 for 2 tails and becomes 0.025 for 1.
  return StudentTTwoTail(x, std::floor(degrees)) * tails / 2;
}

NumberResult Tinv(double p, double degrees) {
  if (!(p > 0 && p <= 1 && degrees >= 1)) return ErrorValue::Num;
  return InverseStudentT(p, std::floor(degrees));
}

// ---- Counts

NumberResult Binomdist(double successes, double trials, double p, bool cumulative) {
  // The first two comparisons together also keep trials from being negative.
  if (!(successes >= 0 && successes <= trials && IsProbability(p))) return ErrorValue::Num;
  return BinomialDistribution(successes, trials, p, cumulative);
}

NumberResult Critbinom(double trials, double p, double alpha) {
  if (!(trials >= 0 && IsProbability(p) && IsProbability(alpha))) return ErrorValue::Num;
  return CriticalBinomial(trials, p, alpha);
}

NumberResult Negbinomdist(double failures, double successes, double p) {
  if (!(failures >= 0 && successes >= 1 && IsProbability(p))) return ErrorValue::Num;
  return NegativeBinomialProbability(failures, successes, p);
}

NumberResult Poisson(double events, double mean, bool cumulative) {
  // A mean of 0 is refused, although zero events are allowed.
  if (!(events >= 0 && mean > 0)) return ErrorValue::Num;
  return PoissonDistribution(events, mean, cumulative);
}

NumberResult Hypgeomdist(double hits, double sample, double marked, double population) {
  // The last comparison is the least number of hits that a sample must contain. With 7 marked in a
  // population of 10, only 3 are unmarked, so a sample of 5 has at least 5 - 10 + 7 = 2 hits.
  const bool can_be_drawn =
      hits >= 0 && hits <= sample && hits <= marked && hits >= sample - population + marked;
  if (!(can_be_drawn && sample <= population && marked <= population)) return ErrorValue::Num;
  return HypergeometricProbability(hits, sample, marked, population);
}

// ComputeStandardNormalCdf stands in the table without a wrapper, because every real number lies
// in its domain.
constexpr HandlerRow kRows[] = {
    {Function::Normdist, Numeric<Normdist>},
    {Function::Norminv, Numeric<Norminv>},
    {Function::Normsdist, Numeric<ComputeStandardNormalCdf>},
    {Function::Normsinv, Numeric<Normsinv>},
    {Function::Lognormdist, Numeric<Lognormdist>},
    {Function::Loginv, Numeric<Loginv>},
    {Function::Standardize, Numeric<Standardize>},
    {Function::Confidence, Numeric<Confidence>},

    {Function::Gammaln, Numeric<Gammaln>},
    {Function::Gammadist, Numeric<WithShapeAndScale<GammaDistribution>>},
    {Function::Gammainv, Numeric<Gammainv>},
    {Function::Weibull, Numeric<WithShapeAndScale<WeibullDistribution>>},
    {Function::Expondist, Numeric<Expondist>},
    {Function::Chidist, Numeric<Chidist>},
    {Function::Chiinv, Numeric<Chiinv>},

    {Function::Betadist, Numeric<Betadist>},
    {Function::Betainv, Numeric<Betainv>},
    {Function::Fdist, Numeric<Fdist>},
    {Function::Finv, Numeric<Finv>},
    {Function::Tdist, Numeric<Tdist>},
    {Function::Tinv, Numeric<Tinv>},

    {Function::Binomdist, Numeric<Binomdist>},
    {Function::Critbinom, Numeric<Critbinom>},
    {Function::Negbinomdist, Numeric<Negbinomdist>},
    {Function::Poisson, Numeric<Poisson>},
    {Function::Hypgeomdist, Numeric<Hypgeomdist>},
};

}  // namespace

void InstallDistributionFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
