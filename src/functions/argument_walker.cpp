/*
 * Pops single numbers and steps through filtered ranges for the argument walk.
 */
#include "functions/argument_walker.h"

namespace qalt {
namespace {

bool IsFilteredOut(const Sheet& sheet, int row) {
  const AutoFilter& filter = sheet.auto_filter;
  return filter.on && filter.range.ContainsLine(Axis::Rows, row) && sheet.IsRowHidden(row);
}

}  // namespace

std::optional<double> TryPopNumber(ValueStack& stack) {
  const std::optional<ErrorValue> earlier = stack.pending_error();
  // An earlier error is set aside, or it would look as if this argument had failed. It returns
  // only if the argument succeeds; otherwise the new error stays.
  stack.ClearPendingError();
  const double number = stack.PopNumber();
  if (stack.pending_error()) return std::nullopt;
  if (earlier) stack.SetPendingError(*earlier);
  return number;
}

const CellValue* NextUnfilteredValue(RangeIterator& cells) {
  while (const CellValue* value = cells.NextValueForSubtotal()) {
    if (!cells.sheet() || !IsFilteredOut(*cells.sheet(), cells.position().row)) return value;
  }
  return nullptr;
}

}  // namespace qalt
