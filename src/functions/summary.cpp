/*
 * Turns gathered numbers into the one statistic asked for. Summary answers the simple ones from
 * its own fields and passes those that rest on moments to MomentStatistic, which first checks the
 * count.
 */
#include "functions/summary.h"

namespace qalt {

NumberResult MomentStatistic(const Moments& moments, Statistic statistic) {
  const bool of_sample = statistic == Statistic::Var || statistic == Statistic::Stdev;
  // A sample variance divides by one less than the count, so a single number is !!Div0 there but
  // enough for a mean or a population variance.
  if (moments.count() < (of_sample ? 2 : 1)) return ErrorValue::Div0;
  switch (statistic) {
    case Statistic::Var: return moments.SampleVariance();
    case Statistic::VarP: return moments.PopulationVariance();
    case Statistic::Stdev: return moments.SampleStdev();
    case Statistic::StdevP: return moments.PopulationStdev();
    default: return moments.Mean();
  }
}

NumberResult Summary::Get(Statistic statistic, int64_t non_blank) const {
  switch (statistic) {
    case Statistic::Count: return static_cast<double>(moments_.count());
    case Statistic::CountA: return static_cast<double>(non_blank);
    case Statistic::Max: return largest_.value();
    case Statistic::Min: return smallest_.value();
    case Statistic::Product: return moments_.count() == 0 ? 0 : product_.value();
    case Statistic::Sum: return sum_.value();
    case Statistic::Average:
    case Statistic::Stdev:
    case Statistic::StdevP:
    case Statistic::Var:
    case Statistic::VarP: return MomentStatistic(moments_, statistic);
  }
  // Reached when the value was cast from a number outside the enumeration, such as 12.
  return ErrorValue::Val;
}

}  // namespace qalt
