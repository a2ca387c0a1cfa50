/*
 * Fits the least-squares line and measures how two samples vary together, on deviations held in
 * each sample's own unit. The line functions build a Line and scale its results back; correlation
 * skips that, since the units cancel.
 */
#include "functions/numerics/regression.h"

#include <algorithm>

#include "functions/numerics/moments.h"
#include "functions/numerics/special_functions.h"

namespace qalt {
namespace {

struct Line {
  Line(Numbers y_numbers, Numbers x_numbers)
      : y(y_numbers),
        x(x_numbers),
        x_squares(x.SumOfSquares()),
        slope(x_squares == 0 ? 0 : x.Dot(y) / x_squares) {}

  double At(double position) const { return y.mean() + slope * x.Of(position) * y.unit(); }

  // Both must stay declared before x_squares and slope, whose initializers read them.
  Deviations y;
  Deviations x;
  // In the units of the deviations.
  double x_squares;
  double slope;
};

}  // namespace

double ComputeSlope(Numbers y, Numbers x) {
  const Line line(y, x);
  return line.slope * line.y.unit() / line.x.unit();
}

double ComputeIntercept(Numbers y, Numbers x) { return Line(y, x).At(0); }

std::optional<double> LeastSquaresForecast(double at, Numbers y, Numbers x) {
  const Line line(y, x);
  if (line.x_squares == 0) return std::nullopt;
  return line.At(at);
}

double ComputeSteyx(Numbers y, Numbers x) {
  const Line line(y, x);
  const double degrees = static_cast<double>(x.size()) - 2;
  if (degrees == 0 && line.x_squares != 0) return 0;  // the line passes through both points
  CompensatedSum residuals;
  for (size_t i = 0; i < x.size(); ++i) {
    // The fused step rounds only once, which keeps digits where the line nearly meets the point.
    residuals.Add(Square(std::fma(-line.slope, line.x.values()[i], line.y.values()[i])));
  }
  // Two identical points would give 0 / 0, a NaN, without the test for 0.
  return residuals.value() == 0 ? 0 : std::sqrt(residuals.value() / degrees) * line.y.unit();
}

double ComputeCovariance(Numbers y, Numbers x) {
  const Deviations dy(y);
  const Deviations dx(x);
  return dx.Dot(dy) / x.size() * dx.unit() * dy.unit();
}

double ComputeCorrelation(Numbers y, Numbers x) {
  const Deviations dy(y);
  const Deviations dx(x);
  // Rounding can push the quotient just past 1. Without spread it is 0 / 0, and that NaN passes
  // through the clamp for ComputePearson to catch.
  return std::clamp(dx.Dot(dy) / std::sqrt(dx.SumOfSquares() * dy.SumOfSquares()), -1.0, 1.0);
}

double ComputePearson(Numbers y, Numbers x) {
  const double correlation = ComputeCorrelation(y, x);
  return std::isnan(correlation) ? 0 : correlation;
}

double ComputeRsq(Numbers y, Numbers x) { return Square(ComputePearson(y, x)); }

}  // namespace qalt
