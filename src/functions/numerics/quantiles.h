// The inverses of the distributions. A probability lies from 0 to 1, and gives an infinity where
// the distribution has no end on that side. Each takes a bounded time.
#pragma once

namespace qalt {

// Of the cumulative probability.
double InverseStandardNormal(double p);
double InverseGamma(double p, double alpha, double beta);
double InverseBeta(double p, double alpha, double beta, double low, double high);

// Of the upper tail.
double InverseChiSquare(double p, double degrees);
double InverseFDistribution(double p, double degrees1, double degrees2);

// Of both tails together.
double InverseStudentT(double p, double degrees);

// The fewest successes whose cumulative probability reaches `alpha`.
double CriticalBinomial(double trials, double p, double alpha);

}  // namespace qalt
