// Densities and cumulative probabilities. The callers see to it that the arguments lie in each
// distribution's domain.
#pragma once

#include "functions/numerics/special_functions.h"

namespace qalt {

// ---- Continuous distributions

// 0 when the deviation is 0.
double NormalDensity(double x, double mean, double deviation);
double NormalCumulative(double x, double mean, double deviation);
double NormalDistribution(double x, double mean, double deviation, bool cumulative);
inline double ComputeStandardNormalCdf(double z) { return NormalDistribution(z, 0, 1, true); }

double ExponentialDistribution(double x, double lambda, bool cumulative);
double WeibullDistribution(double x, double alpha, double beta, bool cumulative);
double GammaDistribution(double x, double alpha, double beta, bool cumulative);
// The upper tail; 1 for x <= 0.
double ChiSquareTail(double x, double degrees);

// Cumulative, on the interval from `low` to `high`.
double BetaDistribution(double x, double alpha, double beta, double low, double high);

// The tails of |t|, with the kernel over ln |x|.
Tails StudentTTails(double x, double degrees);
inline double StudentTTwoTail(double x, double degrees) { return StudentTTails(x, degrees).upper; }

// Of the whole parts of the degrees of freedom.
Tails FDistributionTails(double x, double degrees1, double degrees2);
inline double FDistributionTail(double x, double degrees1, double degrees2) {
  return FDistributionTails(x, degrees1, degrees2).upper;
}

// ---- Discrete distributions. Every count stands for its whole part.

double BinomialDistribution(double successes, double trials, double p, bool cumulative);
// The probabilities of at most, and of more than, so many successes.
Tails BinomialTails(double successes, double trials, double p);
// Of so many failures before the given success, which is the first or a later one.
double NegativeBinomialProbability(double failures, double successes, double p);
double PoissonDistribution(double events, double mean, bool cumulative);
// Of drawing `hits` of the `marked` members of the population in a sample without replacement.
double HypergeometricProbability(double hits, double sample, double marked, double population);

}  // namespace qalt
