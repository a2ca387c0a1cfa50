/*
 * Gathers numbers from the stack into samples through one shared collector, which caps their size
 * and turns non-finite numbers into a pending error.
 */
#include "functions/samples.h"

#include <cmath>

#include "functions/argument_walker.h"

namespace qalt {
namespace {

auto Collector(ValueStack& stack, Sample& sample) {
  return [&](double x) {
    // NaN has no place in an order, and would derail the sorting.
    if (!std::isfinite(x)) stack.SetPendingError(ErrorValue::Num);
    // With 7999 numbers held one more is still stored, and the size of 8000 then marks the sample
    // as too large.
    if (sample.size() <= kMaxSampleSize) sample.numbers.push_back(x);
  };
}

}  // namespace

Sample Argument<Sample>::Pop(ValueStack& stack) {
  Sample sample;
  if (stack.Top().IsReference()) sample.area = stack.Top().range();
  WalkRangeArgument(stack, Collector(stack, sample));
  return sample;
}

Sample CollectNumbers(ValueStack& stack) {
  Sample sample;
  WalkArguments<kNumbersConvertingDirect>(stack, Collector(stack, sample));
  return sample;
}

PairedSamples CollectPairedNumbers(ValueStack& stack) {
  PairedSamples samples;
  samples.second = Argument<Sample>::Pop(stack);
  if (samples.second.area) {
    samples.first = Argument<Sample>::Pop(stack);
  } else {
    // The unread argument must still leave the stack.
    stack.Drop();
  }
  return samples;
}

}  // namespace qalt
