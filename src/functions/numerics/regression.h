// The least-squares line and the correlation of two samples of one size, which is not 0.
#pragma once

#include <optional>

#include "functions/numerics/sample_statistics.h"

namespace qalt {

// When all x are equal the line is level, and there is no forecast.
double ComputeSlope(Numbers y, Numbers x);
double ComputeIntercept(Numbers y, Numbers x);
std::optional<double> LeastSquaresForecast(double at, Numbers y, Numbers x);
// The standard error of the y that the line predicts.
double ComputeSteyx(Numbers y, Numbers x);

// Of the population.
double ComputeCovariance(Numbers y, Numbers x);
// NaN when either sample has no spread.
double ComputeCorrelation(Numbers y, Numbers x);
// The same, but 0 when either sample has no spread; and the square of that.
double ComputePearson(Numbers y, Numbers x);
double ComputeRsq(Numbers y, Numbers x);

}  // namespace qalt
