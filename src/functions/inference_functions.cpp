// The worksheet functions that draw conclusions from samples: regression, correlation and tests.
#include <algorithm>
#include <cmath>

#include "engine/function_table.h"
#include "functions/families.h"
#include "functions/numerics/distributions.h"
#include "functions/numerics/moments.h"
#include "functions/numerics/regression.h"
#include "functions/samples.h"

namespace qalt {
namespace {

// ---- Regression and correlation

template <double (*kStatistic)(Numbers, Numbers)>
void OfPairs(ValueStack& stack) {
  const PairedSamples pairs = CollectPairedNumbers(stack);
  // A pending error takes precedence over samples that do not pair up, so this test must stay
  // ahead of PairUp.
  if (!stack.CheckPendingError()) return;
  if (!pairs.PairUp()) return stack.PushError(ErrorValue::NA);
  PushResult(stack, kStatistic(pairs.first.numbers, pairs.second.numbers));
}

NumberResult ForecastAt(double x, const PairedSamples& pairs) {
  // The order of the checks decides which error is shown: arguments that are no ranges come first,
  // then samples that do not pair, then a regression that has no answer.
  if (!pairs.AreRanges()) return ErrorValue::Val;
  if (!pairs.PairUp()) return ErrorValue::NA;
  const auto y = LeastSquaresForecast(x, pairs.first.numbers, pairs.second.numbers);
  if (!y) return ErrorValue::Div0;
  return *y;
}

void Forecast(ValueStack& stack) {
  // Arguments are popped in reverse, so the two samples must be collected before x, the first
  // argument, is reached.
  const PairedSamples pairs = CollectPairedNumbers(stack);
  const double x = stack.PopNumber();
  PushResult(stack, ForecastAt(x, pairs));
}

double Fisher(double x) { return std::atanh(x); }

double FisherInverse(double y) { return std::tanh(y); }

// ---- Probabilities and tests

NumberResult ComputeProb(const PairedSamples& pairs, double low, double high) {
  // Probabilities such as 0.7, 0.2 and 0.1, or three thirds, add up to 1 only as they are meant.
  constexpr double kTolerance = 1e-13;
  const auto& [values, probabilities] = pairs;
  // Two empty ranges have an error of their own, so they are caught before PairUp can answer for
  // them.
  if (pairs.AreRanges() && values.size() + probabilities.size() == 0) return ErrorValue::Num;
  if (!pairs.PairUp()) return ErrorValue::NA;
  CompensatedSum total;
  CompensatedSum within;
  for (int i = 0; i < values.size(); ++i) {
    const double p = probabilities.numbers[i];
    // A probability of 0 is refused as well, even for a value outside the limits, since this test
    // runs for every pair.
    if (!(p > 0 && p <= 1)) return ErrorValue::Num;
    total.Add(p);
    // Both limits are included. If low exceeds high, nothing is selected and the result is 0.
    if (values.numbers[i] >= low && values.numbers[i] <= high) within.Add(p);
  }
  if (std::abs(total.value() - 1) > kTolerance) return ErrorValue::Num;
  // When every value lies within the limits, both sums are equal and the answer is exactly 1, even
  // if the total came out as 0.9999999999999999. Otherwise the cap keeps rounding from lifting a
  // probability above 1.
  return within.value() == total.value() ? 1 : std::min(within.value(), 1.0);
}

void Prob(ValueStack& stack) {
  constexpr int kWithUpperLimit = 4;
  const double high = stack.PopNumber();
  // The limits are on top of the stack, the upper one first. With three arguments the only limit
  // serves as both, which gives the probability of that single value.
  const double low = stack.argument_count() == kWithUpperLimit ? stack.PopNumber() : high;
  PushResult(stack, ComputeProb(CollectPairedNumbers(stack), low, high));
}

NumberResult ComputeFtest(const Sample& first, const Sample& second) {
  // A sample deviation divides by the size less one, so each sample needs two numbers.
  if (!first.HasUsableSize(2) || !second.HasUsableSize(2)) return ErrorValue::Div0;
  const double first_deviation = ComputeSampleStdev(first.numbers);
  const double second_deviation = ComputeSampleStdev(second.numbers);
  // A second deviation of 0 would divide by zero, and a first one of 0 is refused along with it.
  if (first_deviation == 0 || second_deviation == 0) return ErrorValue::Div0;
  // The square of the ratio of deviations is the ratio of variances, each with one degree of
  // freedom less than its sample has numbers.
  const Tails tails = FDistributionTails(Square(first_deviation / second_deviation),
                                         first.size() - 1, second.size() - 1);
  // The test is two-sided, so the smaller tail is doubled; this way it does not matter which
  // sample varies more.
  return 2 * std::min(tails.lower, tails.upper);
}

NumberResult ComputeChiTest(const Sample& expected, const Sample& observed) {
  if (!observed.HasUsableSize() || expected.size() != observed.size()) return ErrorValue::NA;
  const CellRange table = *observed.area;
  // Fewer numbers than cells means that some cell holds no number. The loop below relies on one
  // number for each cell.
  if (observed.size() < table.CellCount()) return ErrorValue::NA;
  CompensatedSum statistic;
  for (int i = 0; i < table.CellCount(); ++i) {
    if (expected.numbers[i] == 0) return ErrorValue::Div0;
    const double difference = observed.numbers[i] - expected.numbers[i];
    // This is the squared difference over the expected value, divided before the second
    // multiplication so that the full square is never formed. Observed 12 against expected 10 adds
    // 2 / 10 * 2 = 0.4.
    statistic.Add(difference / expected.numbers[i] * difference);
  }
  const bool is_line = table.height() == 1 || table.width() == 1;
  // A single row or column would get 0 from the product, so it counts its cells less one: 1 by 5
  // has 4 degrees, while 3 by 4 has 2 * 3 = 6. A single cell has none and ends in !!NA. The shape
  // is that of the observed area; the expected sample only has to match in size.
  const int degrees = is_line ? table.CellCount() - 1 : (table.height() - 1) * (table.width() - 1);
  if (degrees == 0) return ErrorValue::NA;
  return ChiSquareTail(statistic.value(), degrees);
}

NumberResult ComputeZtest(const Sample& sample, double x, std::optional<double> deviation) {
  if (!sample.HasUsableSize()) return ErrorValue::NA;
  const Deviations deviations(sample.numbers);
  // A given deviation replaces the one estimated from the sample. With mean 5, x = 4, sigma 2 and
  // 16 numbers, z is 2, and the value passed below is -2.
  const double sigma = deviation ? *deviation : ComputeSampleStdev(sample.numbers);
  // The upper tail at z is the lower tail at -z, which keeps its digits.
  return ComputeStandardNormalCdf(deviations.Of(x) * deviations.unit() / sigma *
                                  std::sqrt(sample.size()));
}

// Forecast and Prob work on the stack themselves, because they take plain numbers beside a pair of
// samples.
constexpr HandlerRow kRows[] = {
    {Function::Slope, OfPairs<ComputeSlope>},
    {Function::Intercept, OfPairs<ComputeIntercept>},
    {Function::Forecast, Forecast},
    {Function::Steyx, OfPairs<ComputeSteyx>},
    {Function::Covar, OfPairs<ComputeCovariance>},
    {Function::Correl, OfPairs<ComputeCorrelation>},
    {Function::Pearson, OfPairs<ComputePearson>},
    {Function::Rsq, OfPairs<ComputeRsq>},
    {Function::Fisher, Numeric<Fisher>},
    {Function::Fisherinv, Numeric<FisherInverse>},
    {Function::Prob, Prob},
    {Function::Ftest, Numeric<ComputeFtest>},
    {Function::Chitest, Numeric<ComputeChiTest>},
    {Function::Ztest, Numeric<ComputeZtest>},
};

}  // namespace

void InstallInferenceFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
