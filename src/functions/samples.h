// The numbers that the statistical functions gather from their arguments before they compute.
#pragma once

#include <vector>

#include "functions/numeric.h"

namespace qalt {

inline constexpr int kMaxSampleSize = 7999;

// The numbers of one range. Error cells, and numbers that are not finite, leave an error pending.
struct Sample {
  // Whether there are `fewest` numbers or more, and no more than can be used.
  bool HasUsableSize(int fewest = 1) const { return size() >= fewest && size() <= kMaxSampleSize; }
  int size() const { return static_cast<int>(numbers.size()); }

  // It stops growing once it holds one too many.
  std::vector<double> numbers;
  // Nothing, and no numbers, when the argument was not a range.
  std::optional<CellRange> area;
};

template <>
struct Argument<Sample> {
  static Sample Pop(ValueStack& stack);
};

// Pops all the arguments into one sample: the numbers of ranges, and other values converted.
Sample CollectNumbers(ValueStack& stack);

// Two samples whose numbers pair up by their order.
struct PairedSamples {
  bool AreRanges() const { return first.area && second.area; }
  bool PairUp() const { return first.HasUsableSize() && first.size() == second.size(); }

  Sample first;
  Sample second;
};

// Pops two arguments. The first is not read unless the second is a range.
PairedSamples CollectPairedNumbers(ValueStack& stack);

}  // namespace qalt
