// Sums over the corresponding cells of several ranges.
#include <algorithm>
#include <span>
#include <vector>

#include "engine/function_table.h"
#include "functions/argument_walker.h"
#include "functions/families.h"
#include "functions/numeric.h"
#include "functions/numerics/moments.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// One argument of Sumproduct: the cells of a range on its first sheet, or a single number.
class Factor {
 public:
  explicit Factor(ValueStack& stack) {
    if (!stack.Top().IsReference()) {
      number_ = stack.PopNumber();
      return;
    }
    area_ = stack.PopReference();
    area_.last_sheet = area_.first_sheet;
    area_.range = area_.range.Normalized();
    source_ = CurrentWorkbook().GetBookSheet(area_.book, area_.first_sheet);
    if (!source_) stack.SetPendingError(ErrorValue::Ref);
    if (area_.book == 0) sheet_ = static_cast<const Sheet*>(source_);
  }

  bool is_range() const { return source_; }
  const ReferenceArea& area() const { return area_; }
  int size() const { return area_.range.CellCount(); }

  // Cells are numbered row by row, so that ranges of different shapes correspond.
  int IndexOf(CellPosition at) const {
    const CellRange& range = area_.range;
    return (at.row - range.first_row) * range.width() + at.column - range.first_column;
  }
  CellValue ValueAt(int index) const {
    if (!is_range()) return CellValue::Number(number_);
    const CellRange& range = area_.range;
    const CellPosition at{range.first_row + index / range.width(),
                          range.first_column + index % range.width()};
    return sheet_ ? sheet_->GetCellValue(at) : source_->GetCellValue(at);
  }

 private:
  ReferenceArea area_;  // A single cell, for a number.
  const CellSource* source_ = nullptr;
  const Sheet* sheet_ = nullptr;  // The source, where it can be read without a virtual call.
  double number_ = 0;
};

// Adds the product of the values at `index`. An error cell behind a zero or a non-number is not
// seen.
void AddProduct(ValueStack& stack, std::span<const Factor> factors, int index,
                CompensatedSum& sum) {
  ScaledProduct product;
  for (const Factor& factor : factors) {
    const CellValue value = factor.ValueAt(index);
    if (value.IsError()) return stack.SetPendingError(value.error());
    if (!value.IsNumber() || value.number() == 0) return;
    product.Multiply(value.number());
  }
  sum.Add(product.value());
}

void Sumproduct(ValueStack& stack) {
  std::vector<Factor> factors;
  factors.reserve(stack.argument_count());
  for (int i = 0; i < stack.argument_count(); ++i) factors.emplace_back(stack);
  if (!stack.CheckPendingError()) return;

  const auto sizes_differ = [](const Factor& a, const Factor& b) { return a.size() != b.size(); };
  if (factors.empty() || std::ranges::adjacent_find(factors, sizes_differ) != factors.end()) {
    return stack.PushError(ErrorValue::Num);
  }

  CompensatedSum sum;
  if (const Factor& first = factors.front(); first.is_range()) {
    // Where the first factor has no cell the product is 0, so its cells alone need visiting.
    for (auto cells = RangeIterator::InitFromArea3D(first.area());
         !stack.pending_error() && cells.NextCell();) {
      AddProduct(stack, factors, first.IndexOf(cells.position()), sum);
    }
  } else {
    AddProduct(stack, factors, 0, sum);
  }
  PushResult(stack, sum.value());
}

using PairTerm = double (*)(double x, double y);

double SquareOfDifference(double x, double y) { return (x - y) * (x - y); }
double DifferenceOfSquares(double x, double y) { return (x - y) * (x + y); }
double SumOfSquares(double x, double y) { return x * x + y * y; }

// Pairs the cells of two ranges by their order among the cells that hold something.
double SumOverRanges(ValueStack& stack, PairTerm term) {
  auto ys = RangeIterator::InitFromArea3D(stack.PopReference());
  auto xs = RangeIterator::InitFromArea3D(stack.PopReference());
  CompensatedSum sum;
  for (;;) {
    const CellValue* x = xs.NextValue();
    const CellValue* y = ys.NextValue();
    if (!x || !y) {
      if (x || y) stack.SetPendingError(ErrorValue::NA);
      return sum.value();
    }
    if (x->IsNumber() && y->IsNumber()) sum.Add(term(x->number(), y->number()));
    if (y->IsError()) stack.SetPendingError(y->error());
    if (x->IsError()) stack.SetPendingError(x->error());
  }
}

// A direct argument, or the only number of a range.
double PopSingleNumber(ValueStack& stack) {
  if (!stack.Top().IsReference()) return stack.PopNumber();
  double number = 0;
  const Tally tally =
      WalkArguments<WalkOptions{.ignore_errors = true}>(stack, 1, [&](double x) { number = x; });
  if (tally.taken != 1) stack.SetPendingError(ErrorValue::NA);
  return number;
}

template <PairTerm kTerm>
void SumOverPairs(ValueStack& stack) {
  if (stack.Top(0).IsReference() && stack.Top(1).IsReference()) {
    return PushResult(stack, SumOverRanges(stack, kTerm));
  }
  const double y = PopSingleNumber(stack);
  const double x = PopSingleNumber(stack);
  PushResult(stack, kTerm(x, y));
}

constexpr HandlerRow kRows[] = {
    {Function::Sumproduct, Sumproduct},
    {Function::Sumxmy2, SumOverPairs<SquareOfDifference>},
    {Function::Sumx2my2, SumOverPairs<DifferenceOfSquares>},
    {Function::Sumx2py2, SumOverPairs<SumOfSquares>},
};

}  // namespace

void InstallPairedSumFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
