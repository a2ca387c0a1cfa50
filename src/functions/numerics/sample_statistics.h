// The statistics of one sample of finite numbers. Unless said otherwise it is not empty.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace qalt {

using Numbers = std::span<const double>;

// ---- Moments

// 0 for an empty sample.
double MeanOfBuffer(Numbers numbers);
// 0 for fewer than two numbers.
double ComputeSampleStdev(Numbers numbers);
double ComputeDevsq(Numbers numbers);
double ComputeAvedev(Numbers numbers);
// These are 0 when all numbers are equal, or fewer than three and four.
double ComputeSkewness(Numbers numbers);
double ComputeKurtosis(Numbers numbers);

// The distances of the numbers from their mean, in a unit that keeps their powers within range.
class Deviations {
 public:
  explicit Deviations(Numbers numbers);

  Numbers values() const { return values_; }
  // A power of two.
  double unit() const { return 1 / scale_; }
  double mean() const { return (rough_mean_ + mean_error_) * unit(); }
  // The distance of any number from the mean, in the unit.
  double Of(double x) const { return x * scale_ - rough_mean_ - mean_error_; }

  // The sum of the products of corresponding deviations, in the product of the units.
  double Dot(const Deviations& other) const;
  double SumOfSquares() const { return Dot(*this); }

 private:
  double scale_ = 1;
  double rough_mean_ = 0;
  double mean_error_ = 0;
  std::vector<double> values_;
};

// ---- Order

double MedianOfBuffer(Numbers numbers);
// Of equally frequent numbers, the largest.
double ComputeMode(Numbers numbers);
// `n` counts from 1, up to the size of the sample.
double FindNthLargest(Numbers numbers, int n);
double FindNthSmallest(Numbers numbers, int n);
// Counting from 1, and 0 when `x` is not among the numbers. In a sample of one, every x ranks
// first.
int RankInSortedCopy(Numbers numbers, double x, bool ascending);
// Interpolated, at a fraction from 0 to 1.
double ComputePercentile(Numbers numbers, double fraction);
// The inverse of the percentile, cut to so many decimals. Nothing when `x` lies outside the sample,
// and NaN for a sample of one.
std::optional<double> ComputePercentRank(Numbers numbers, double x, int decimals);
// The mean without that fraction of the numbers, half of it at each end; 0 when none remain.
double ComputeTrimmedMean(Numbers numbers, double fraction);

}  // namespace qalt
