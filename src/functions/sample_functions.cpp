// The worksheet functions that describe one sample: its moments and its order.
#include <cmath>

#include "engine/function_table.h"
#include "functions/families.h"
#include "functions/numerics/sample_statistics.h"
#include "functions/samples.h"
#include "model/foundation/numbers.h"

namespace qalt {
namespace {

// The statistic is a template parameter, so each one gives a handler of its own that takes only
// the stack, as the table below needs.
template <double (*kStatistic)(Numbers)>
void OfAllArguments(ValueStack& stack) {
  const Sample sample = CollectNumbers(stack);
  // Tested before the size, so that an error among the arguments wins over !!Num for a sample of
  // the wrong size.
  if (!stack.CheckPendingError()) return;
  if (!sample.HasUsableSize()) return stack.PushError(ErrorValue::Num);
  PushResult(stack, kStatistic(sample.numbers));
}

template <double (*kFind)(Numbers, int)>
NumberResult Nth(const Sample& sample, double n) {
  // Stated as what must hold and then negated, so that a NaN fails as well. A fraction is cut off:
  // of 5 numbers, 5.9 still finds the fifth, and 6 is !!Num.
  if (!(sample.HasUsableSize() && n >= 1 && n < sample.size() + 1)) return ErrorValue::Num;
  return kFind(sample.numbers, static_cast<int>(n));
}

template <double (*kStatistic)(Numbers, double)>
NumberResult WithFraction(const Sample& sample, double fraction) {
  if (!(sample.HasUsableSize() && fraction >= 0 && fraction <= 1)) return ErrorValue::Num;
  return kStatistic(sample.numbers, fraction);
}

NumberResult Rank(double x, const Sample& sample, std::optional<double> order) {
  if (!sample.HasUsableSize()) return ErrorValue::Num;
  // The order is truncated before the test, so 0.5 counts as 0, while -1 counts as set.
  return RankInSortedCopy(sample.numbers, x, std::trunc(order.value_or(0)) != 0);
}

NumberResult PercentRank(const Sample& sample, double x, std::optional<double> given_decimals) {
  constexpr double kDefaultDecimals = 3;
  const double decimals = given_decimals.value_or(kDefaultDecimals);
  if (!(sample.HasUsableSize() && decimals >= 1)) return ErrorValue::Num;
  // A fraction of a decimal is dropped, 3.9 giving 3. No rank at all becomes !!NA, apart from the
  // !!Num of bad arguments.
  const auto rank = ComputePercentRank(sample.numbers, x, TruncateToInt(decimals));
  if (!rank) return ErrorValue::NA;
  return *rank;
}

// The first six pop every argument themselves; the others have typed parameters, which Numeric
// adapts to the stack.
constexpr HandlerRow kRows[] = {
    {Function::Devsq, OfAllArguments<ComputeDevsq>},
    {Function::Avedev, OfAllArguments<ComputeAvedev>},
    {Function::Skew, OfAllArguments<ComputeSkewness>},
    {Function::Kurt, OfAllArguments<ComputeKurtosis>},
    {Function::Median, OfAllArguments<MedianOfBuffer>},
    {Function::Mode, OfAllArguments<ComputeMode>},
    {Function::Large, Numeric<Nth<FindNthLargest>>},
    {Function::Small, Numeric<Nth<FindNthSmallest>>},
    {Function::Percentile, Numeric<WithFraction<ComputePercentile>>},
    {Function::Trimmean, Numeric<WithFraction<ComputeTrimmedMean>>},
    {Function::Rank, Numeric<Rank>},
    {Function::Percentrank, Numeric<PercentRank>},
};

}  // namespace

void InstallSampleFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
