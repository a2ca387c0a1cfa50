// The one walk over arguments and the cells of their ranges, which serves every aggregate.
//
//   double total = 0;
//   const Tally tally = WalkArguments<kNumbersOnly>(stack, [&](double x) { total += x; });
//
// Arguments are taken from the last to the first, and the cells of a range row by row. An error
// value becomes the pending error and does not stop the walk.
#pragma once

#include <optional>

#include "engine/value_stack.h"

namespace qalt {

// What a walk takes besides plain numbers. It passes over everything else.
struct WalkOptions {
  // Dates and times.
  bool dates = false;
  // Texts, as 0, and logical values, as 0 and 1.
  bool texts_and_logicals = false;
  // Any argument that is not a range, converted as ValueStack::PopNumber does.
  bool convert_direct = false;
  // Error values are passed over too, in place of becoming pending.
  bool ignore_errors = false;
  // Leaves out formulas that are subtotals, and rows that the auto filter hides.
  bool subtotal = false;
};

inline constexpr WalkOptions kNumbersOnly{};
inline constexpr WalkOptions kNumbersAndDates{.dates = true};
inline constexpr WalkOptions kNumbersConvertingDirect{.convert_direct = true};
inline constexpr WalkOptions kNumbersTextsAndLogicals{.texts_and_logicals = true};

// What a walk met.
struct Tally {
  int64_t taken = 0;      // Numbers handed on.
  int64_t non_blank = 0;  // Values of any kind, taken or not.
  bool took_date = false;
};

// PopNumber, but nothing when it is this very argument that leaves an error pending.
std::optional<double> TryPopNumber(ValueStack& stack);

// The next value of the range that counts towards a subtotal; null at the end.
const CellValue* NextUnfilteredValue(RangeIterator& cells);

// Hands the value to `take(double)` if the options say so, and enters it in the tally.
template <WalkOptions kOptions, typename Take>
inline void WalkValue(ValueStack& stack, const CellValue& value, Tally& tally, Take&& take) {
  double number = 0;
  if (value.IsNumber()) [[likely]] {
    number = value.number();
  } else if (kOptions.dates && value.IsDateTime()) {
    number = value.number();
    tally.took_date = true;
  } else if (kOptions.texts_and_logicals && (value.IsText() || value.kind == ValueKind::Logical)) {
    number = !value.IsText() && value.logical();
  } else {
    if (!kOptions.ignore_errors && value.IsError()) stack.SetPendingError(value.error());
    tally.non_blank += !value.IsEmpty();
    return;
  }
  ++tally.non_blank;
  ++tally.taken;
  take(number);
}

template <WalkOptions kOptions, typename Take>
inline void WalkCells(ValueStack& stack, RangeIterator& cells, Tally& tally, Take&& take) {
  if constexpr (kOptions.subtotal) {
    while (const CellValue* value = NextUnfilteredValue(cells)) {
      WalkValue<kOptions>(stack, *value, tally, take);
    }
  } else {
    for (auto run = cells.NextCells(); !run.empty(); run = cells.NextCells()) {
      for (const Cell& cell : run) WalkValue<kOptions>(stack, cell.value.Result(), tally, take);
      // An error in place of many cells is one value at each, and no number.
      tally.non_blank += cells.repeats() - 1;
    }
  }
}

// Pops and walks `count` arguments.
template <WalkOptions kOptions, typename Take>
inline Tally WalkArguments(ValueStack& stack, int count, Take&& take) {
  Tally tally;
  for (; count > 0; --count) {
    if (std::optional<RangeIterator> cells = stack.PopRangeIterator()) {
      WalkCells<kOptions>(stack, *cells, tally, take);
    } else if (!kOptions.convert_direct) {
      const OwnedValue value = stack.PopRaw();
      // A subtotal counts no direct argument but a number.
      if (!kOptions.subtotal || value->IsNumber() || value->IsError()) {
        WalkValue<kOptions>(stack, *value, tally, take);
      }
    } else if (const std::optional<double> number = TryPopNumber(stack)) {
      WalkValue<kOptions>(stack, CellValue::Number(*number), tally, take);
    }
  }
  return tally;
}

// Pops and walks all the arguments of the call.
template <WalkOptions kOptions, typename Take>
inline Tally WalkArguments(ValueStack& stack, Take&& take) {
  return WalkArguments<kOptions>(stack, stack.argument_count(), take);
}

// Pops one argument and walks its numbers. Nothing, and no error, when it is not a range.
template <typename Take>
inline std::optional<Tally> WalkRangeArgument(ValueStack& stack, Take&& take) {
  if (stack.Top().IsReference()) return WalkArguments<kNumbersOnly>(stack, 1, take);
  stack.Drop();
  return std::nullopt;
}

}  // namespace qalt
