// The statistics that the aggregates, Subtotal and the database functions share. Each is gathered
// one number at a time.
#pragma once

#include <cstdint>
#include <functional>

#include "functions/number_result.h"
#include "functions/numerics/moments.h"

namespace qalt {

// Numbered as Subtotal's first argument numbers them.
enum class Statistic {
  Average = 1,
  Count = 2,
  CountA = 3,
  Max = 4,
  Min = 5,
  Product = 6,
  Stdev = 7,
  StdevP = 8,
  Sum = 9,
  Var = 10,
  VarP = 11,
};

// The first number, until one comes that `Beats` it; 0 when there was none.
template <typename Beats>
class Extreme {
 public:
  void Add(double x) {
    if (empty_ || Beats{}(x, value_)) value_ = x;
    empty_ = false;
  }
  double value() const { return value_; }

 private:
  double value_ = 0;
  bool empty_ = true;
};
using Largest = Extreme<std::greater<>>;
using Smallest = Extreme<std::less<>>;

// The average, a variance or a standard deviation; !!Div0 when there are too few numbers for it.
NumberResult MomentStatistic(const Moments& moments, Statistic statistic);

// Gathers every statistic at once, for a caller that learns late which one it wants.
class Summary {
 public:
  void Add(double x) {
    moments_.Add(x);
    sum_.Add(x);
    product_.Multiply(x);
    largest_.Add(x);
    smallest_.Add(x);
  }

  // `non_blank` is the result for CountA. The product of no numbers is 0. A number that names no
  // statistic is !!Val.
  NumberResult Get(Statistic statistic, int64_t non_blank) const;

 private:
  Moments moments_;
  CompensatedSum sum_;
  ScaledProduct product_;
  Largest largest_;
  Smallest smallest_;
};

}  // namespace qalt
