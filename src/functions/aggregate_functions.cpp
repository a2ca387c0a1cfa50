// Sum, Count, Average and the other functions of any number of values and ranges.
#include <cmath>

#include "engine/function_table.h"
#include "functions/argument_walker.h"
#include "functions/families.h"
#include "functions/numeric.h"
#include "functions/summary.h"
#include "model/foundation/numbers.h"

namespace qalt {
namespace {

NumberResult Absolute(double x) { return std::abs(x); }

// The member pointer picks which count is the result, and the callback has nothing to do. For
// cells holding 5, "x", an error and nothing, `taken` is 1 and `non_blank` is 3.
template <int64_t Tally::*kWhich>
void Count(ValueStack& stack) {
  const Tally tally = WalkArguments<WalkOptions{.ignore_errors = true}>(stack, [](double) {});
  PushResult(stack, static_cast<double>(tally.*kWhich));
}

// The value of an accumulator that has been given every number. A date among them makes it a date.
template <typename Accumulator, WalkOptions kOptions>
void Accumulate(ValueStack& stack) {
  Accumulator accumulator;
  const Tally tally = WalkArguments<kOptions>(stack, [&](double x) { accumulator.Add(x); });
  PushResult(stack, accumulator.value(), tally.took_date);
}

void Product(ValueStack& stack) {
  ScaledProduct product;
  const Tally tally = WalkArguments<kNumbersOnly>(stack, [&](double x) { product.Multiply(x); });
  // With no number taken the result is 0, although an empty product is 1 in arithmetic.
  PushResult(stack, tally.taken == 0 ? 0 : product.value());
}

// Keeps the tally, which PopMoments drops, because a date among the numbers makes the average a
// date. With texts and logicals taken, 4, TRUE and "x" give (4 + 1 + 0) / 3.
template <WalkOptions kOptions>
void Average(ValueStack& stack) {
  Moments moments;
  const Tally tally = WalkArguments<kOptions>(stack, [&](double x) { moments.Add(x); });
  PushResult(stack, MomentStatistic(moments, Statistic::Average), tally.took_date);
}

template <WalkOptions kOptions>
Moments PopMoments(ValueStack& stack) {
  Moments moments;
  WalkArguments<kOptions>(stack, [&](double x) { moments.Add(x); });
  return moments;
}

// The count and the spread of the arguments, as Var takes them and as VarA does.
constexpr auto SumOfSquaresTerm = PopMoments<kNumbersOnly>;
// Cells 3 and "x" count here as the numbers 3 and 0, while SumOfSquaresTerm takes the 3 alone.
constexpr auto SumValuesA = PopMoments<kNumbersTextsAndLogicals>;

// The gatherer is a template argument, so each pairing with a statistic is a plain handler that
// fits in the table.
template <Statistic kStatistic, Moments (*kGather)(ValueStack&)>
void Spread(ValueStack& stack) {
  PushResult(stack, MomentStatistic(kGather(stack), kStatistic));
}

void Sumsq(ValueStack& stack) {
  CompensatedSum sum;
  WalkArguments<kNumbersConvertingDirect>(stack, [&](double x) { sum.Add(x * x); });
  PushResult(stack, sum.value());
}

// Walks the arguments of a mean that is defined for positive numbers only, and counts them.
template <typename Take>
int64_t WalkPositiveNumbers(ValueStack& stack, Take take) {
  const auto check = [&](double x) {
    // The number is not handed on, which keeps zero out of the 1 / x in Harmean. The walk itself
    // continues.
    if (x <= 0) return stack.SetPendingError(ErrorValue::Num);
    take(x);
  };
  // WalkValue counts a number before handing it on, so this includes refused ones. It equals the
  // numbers used only if none was refused.
  return WalkArguments<kNumbersConvertingDirect>(stack, check).taken;
}

void Harmean(ValueStack& stack) {
  CompensatedSum reciprocals;
  const int64_t count = WalkPositiveNumbers(stack, [&](double x) { reciprocals.Add(1 / x); });
  // For 2, 3 and 6 the reciprocals add up to 1, and 3 / 1 gives 3. The test for 0 avoids dividing
  // 0 by 0.
  PushResult(stack, count == 0 ? 0 : static_cast<double>(count) / reciprocals.value());
}

void Geomean(ValueStack& stack) {
  ScaledProduct product;
  const int64_t count = WalkPositiveNumbers(stack, [&](double x) { product.Multiply(x); });
  // For 2 and 8 this is the second root of 16, which is 4.
  PushResult(stack, count == 0 ? 0 : product.Root(count));
}

void Subtotal(ValueStack& stack) {
  Summary summary;
  // Arguments come off from the last, so one fewer than all leaves the first, the choice of
  // statistic, on the stack. The summary therefore has to gather before it is known what will be
  // asked of it.
  const Tally tally = WalkArguments<WalkOptions{.subtotal = true}>(
      stack, stack.argument_count() - 1, [&](double x) { summary.Add(x); });
  const auto statistic = static_cast<Statistic>(TruncateToInt(stack.PopNumber()));
  // The summary is given numbers only, so the count of values of any kind comes from the tally.
  PushResult(stack, summary.Get(statistic, tally.non_blank));
}

// A formula that results in an empty text counts as blank too.
bool LooksBlank(const CellValue& value) {
  return value.IsEmpty() || (value.IsText() && value.GetString().empty());
}

void Countblank(ValueStack& stack) {
  if (!stack.Top().IsReference()) return PushResult(stack, LooksBlank(*stack.PopRaw()) ? 1.0 : 0.0);

  const ReferenceArea area = stack.PopReference();
  auto cells = RangeIterator::InitFromArea3D(area);
  // Starts from every position and takes off those that are filled, as cells that do not exist are
  // never met. Ten positions with three numbers and one empty text give 10 - 3 = 7. The 64-bit
  // start keeps sheets times cells from overflowing an int.
  int64_t blanks = int64_t{cells.sheet_count()} * area.range.Normalized().CellCount();
  while (const CellValue* value = cells.NextValue())
    blanks -= cells.repeats() * !LooksBlank(*value);
  PushResult(stack, static_cast<double>(blanks));
}

// The walk options in a row decide what its function counts: Sum takes dates and converts direct
// arguments, Product and Var take plain numbers, and VarA takes texts and logical values as well.
constexpr HandlerRow kRows[] = {
    {Function::Abs, Numeric<Absolute>},
    {Function::Count, Count<&Tally::taken>},
    {Function::CountA, Count<&Tally::non_blank>},
    {Function::Sum, Accumulate<CompensatedSum, WalkOptions{.dates = true, .convert_direct = true}>},
    {Function::Product, Product},
    {Function::Average, Average<kNumbersAndDates>},
    {Function::Max, Accumulate<Largest, kNumbersAndDates>},
    {Function::Min, Accumulate<Smallest, kNumbersAndDates>},
    {Function::Var, Spread<Statistic::Var, SumOfSquaresTerm>},
    {Function::VarP, Spread<Statistic::VarP, SumOfSquaresTerm>},
    {Function::Stdev, Spread<Statistic::Stdev, SumOfSquaresTerm>},
    {Function::StdevP, Spread<Statistic::StdevP, SumOfSquaresTerm>},
    {Function::AverageA, Average<kNumbersTextsAndLogicals>},
    {Function::MaxA, Accumulate<Largest, kNumbersTextsAndLogicals>},
    {Function::MinA, Accumulate<Smallest, kNumbersTextsAndLogicals>},
    {Function::VarA, Spread<Statistic::Var, SumValuesA>},
    {Function::VarpA, Spread<Statistic::VarP, SumValuesA>},
    {Function::StdevA, Spread<Statistic::Stdev, SumValuesA>},
    {Function::StdevpA, Spread<Statistic::StdevP, SumValuesA>},
    {Function::Sumsq, Sumsq},
    {Function::Harmean, Harmean},
    {Function::Geomean, Geomean},
    {Function::Subtotal, Subtotal},
    {Function::Countblank, Countblank},
};

}  // namespace

void InstallAggregateFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
