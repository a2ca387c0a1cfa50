/*
 * Computes the statistics of one sample without changing the caller's numbers. Mean, standard
 * deviation and squared deviations take one pass through a Moments, while the average deviation
 * and the shape statistics first build a Deviations, which scales the sample and centers it on its
 * mean. The order statistics, apart from the rank, work on a copy, sorted in full or only
 * partitioned where a single place is wanted.
 */
#include "functions/numerics/sample_statistics.h"

#include <algorithm>
#include <numeric>

#include "functions/numerics/moments.h"
#include "functions/numerics/rounding.h"
#include "functions/numerics/special_functions.h"

namespace qalt {
namespace {

Moments MomentsOf(Numbers numbers) {
  Moments moments;
  for (const double x : numbers) moments.Add(x);
  return moments;
}

template <typename Term>
double SumOf(Numbers numbers, Term term) {
  CompensatedSum sum;
  for (const double x : numbers) sum.Add(term(x));
  return sum.value();
}

// Whether `a` comes before `b`.
constexpr auto CompareDoublesAscending = [](double a, double b) { return a < b; };
constexpr auto CompareDoublesDescending = [](double a, double b) { return a > b; };

template <typename Compare>
std::vector<double> SortedCopy(Numbers numbers, Compare compare) {
  std::vector<double> copy(numbers.begin(), numbers.end());
  std::sort(copy.begin(), copy.end(), compare);
  return copy;
}

template <typename Compare>
double FindNth(Numbers numbers, int n, Compare compare) {
  std::vector<double> copy(numbers.begin(), numbers.end());
  // `n` must lie from 1 to the size, or the index leaves the copy.
  std::nth_element(copy.begin(), copy.begin() + (n - 1), copy.end(), compare);
  return copy[n - 1];
}

}  // namespace

double MeanOfBuffer(Numbers numbers) { return MomentsOf(numbers).Mean(); }

double ComputeSampleStdev(Numbers numbers) {
  return numbers.size() < 2 ? 0 : MomentsOf(numbers).SampleStdev();
}

double ComputeDevsq(Numbers numbers) { return MomentsOf(numbers).SquaredDeviations(); }

double ComputeAvedev(Numbers numbers) {
  const Deviations deviations(numbers);
  const double sum = SumOf(deviations.values(), [](double d) { return std::abs(d); });
  return sum / numbers.size() * deviations.unit();
}

double ComputeSkewness(Numbers numbers) {
  const double n = numbers.size();
  const Deviations deviations(numbers);
  const double variance = deviations.SumOfSquares() / (n - 1);
  if (n < 3 || variance == 0) return 0;
  const double cubes = SumOf(deviations.values(), [](double d) { return d * d * d; });
  // Cubes over variance to the power 1.5 have no unit, so nothing is scaled back. For 1, 2 and 6
  // the variance is 7 and the cubes sum to 18, giving 54 / (14 * sqrt(7)), about 1.46.
  return n * cubes / ((n - 1) * (n - 2) * variance * std::sqrt(variance));
}

double ComputeKurtosis(Numbers numbers) {
  const double n = numbers.size();
  const Deviations deviations(numbers);
  const double squares = deviations.SumOfSquares();
  if (n < 4 || squares == 0) return 0;
  const double fourths = SumOf(deviations.values(), [](double d) { return Square(d * d); });
  return (n - 1) / ((n - 2) * (n - 3)) * (n * (n + 1) * fourths / Square(squares) - 3 * (n - 1));
}

Deviations::Deviations(Numbers numbers) {
  double largest = 0;
  for (const double x : numbers) largest = std::max(largest, std::abs(x));
  // The scale must be set before the sum that follows, because `Of` uses it. Both parts of the
  // mean are still 0 there, so `Of` gives just the scaled number.
  if (largest > 0) scale_ = NormalizingScale(largest);
  // The mean is kept in two parts, since its rounding error can be as large as the deviations.
  rough_mean_ = SumOf(numbers, [this](double x) { return Of(x); }) / numbers.size();
  CompensatedSum rest;
  for (const double x : numbers) {
    // Each number and the rough mean are added separately, so that the compensated sum can catch
    // the rounding that their difference would lose.
    rest.Add(x * scale_);
    rest.Add(-rough_mean_);
  }
  mean_error_ = rest.value() / numbers.size();
  values_.reserve(numbers.size());
  for (const double x : numbers) values_.push_back(Of(x));
}

double Deviations::Dot(const Deviations& other) const {
  CompensatedSum sum;
  for (size_t i = 0; i < values_.size(); ++i) sum.Add(values_[i] * other.values_[i]);
  return sum.value();
}

double MedianOfBuffer(Numbers numbers) {
  const std::vector<double> sorted = SortedCopy(numbers, CompareDoublesAscending);
  // The two indices meet for an odd size: 2 and 2 of five numbers, but 1 and 2 of four.
  return std::midpoint(sorted[(sorted.size() - 1) / 2], sorted[sorted.size() / 2]);
}

double ComputeMode(Numbers numbers) {
  const std::vector<double> sorted = SortedCopy(numbers, CompareDoublesDescending);
  double mode = 0;
  int longest = 0;
  int run = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    // Sorting puts equal numbers side by side, largest first, and only a strictly longer run
    // replaces the mode, so 4 wins in 1, 1, 4, 4.
    run = i > 0 && sorted[i] == sorted[i - 1] ? run + 1 : 1;
    if (run > longest) {
      longest = run;
      mode = sorted[i];
    }
  }
  return mode;
}

double FindNthLargest(Numbers numbers, int n) {
  return FindNth(numbers, n, CompareDoublesDescending);
}

double FindNthSmallest(Numbers numbers, int n) {
  return FindNth(numbers, n, CompareDoublesAscending);
}

int RankInSortedCopy(Numbers numbers, double x, bool ascending) {
  if (numbers.size() == 1) return 1;
  if (std::find(numbers.begin(), numbers.end(), x) == numbers.end()) return 0;
  // Counting what would come before `x` gives its place without the sorting.
  return 1 + std::count_if(numbers.begin(), numbers.end(),
                           [=](double other) { return ascending ? other < x : other > x; });
}

double ComputePercentile(Numbers numbers, double fraction) {
  const std::vector<double> sorted = SortedCopy(numbers, CompareDoublesAscending);
  const double position = (sorted.size() - 1) * fraction;
  const auto below = static_cast<size_t>(FloorToMultiple(position, 1));
  const double rest = position - below;
  // A position that is whole but for noise takes its element as it stands. This also keeps a
  // fraction of 1 from reading past the last element.
  if (CeilingToMultiple(position, 1) == below) return sorted[below];
  return std::lerp(sorted[below], sorted[below + 1], rest);
}

std::optional<double> ComputePercentRank(Numbers numbers, double x, int decimals) {
  const std::vector<double> sorted = SortedCopy(numbers, CompareDoublesAscending);
  if (!(x >= sorted.front() && x <= sorted.back())) return std::nullopt;
  const auto above = std::lower_bound(sorted.begin(), sorted.end(), x);
  double position = above - sorted.begin();
  if (*above != x) {
    const double below = *(above - 1);
    // For 3 in the sample 1, 2, 4 this is 2 - 1 + 1 / 2 = 1.5, and 1.5 / 2 ranks it at 0.75.
    position = position - 1 + DecimalDifference(x, below) / DecimalDifference(*above, below);
  }
  return RoundDecimal(position / (sorted.size() - 1), decimals, Rounding::TowardZero);
}

double ComputeTrimmedMean(Numbers numbers, double fraction) {
  // An even count trims both ends equally: a fraction of 0.5 of ten numbers gives 5, so 4 are
  // dropped, two at each end.
  const auto dropped = static_cast<size_t>(FloorToMultiple(numbers.size() * fraction, 2));
  const std::vector<double> sorted = SortedCopy(numbers, CompareDoublesAscending);
  return MeanOfBuffer(Numbers(sorted).subspan(dropped / 2, sorted.size() - dropped));
}

}  // namespace qalt
