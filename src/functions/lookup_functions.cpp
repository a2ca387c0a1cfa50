// VLookup, HLookup, Match and Lookup. None of them assumes more order in its data than it checks,
// so each scans from the start.
#include "engine/function_table.h"
#include "functions/cell_search.h"
#include "functions/families.h"
#include "model/foundation/numbers.h"

namespace qalt {
namespace {

// An error value is sought like any other in an exact search. It sorts after everything, though, so
// a search for the nearest value would pass off the last one as its answer.
SoughtValue PopSoughtValue(ValueStack& stack, bool exact) {
  OwnedValue value = stack.PopValue();
  if (!exact && value->IsError()) stack.SetPendingError(value->error());
  return {std::move(value), /*wildcard=*/exact};
}

// The first line of the table whose key equals the value. Failing that, unless the search is exact,
// the last one whose key is less.
template <Axis kAxis>
std::optional<int> FindKeyLine(const LocalArea& table, const SoughtValue& sought, bool exact) {
  const int keys = table.range.First(Across(kAxis));
  const int last = table.LastLineToSearch(kAxis);
  std::optional<int> nearest;
  for (int line = table.range.First(kAxis); line <= last; ++line) {
    const CellValue& key = table.ValueAt(CellPosition::On(kAxis, line, keys));
    const int order = exact ? !sought.Matches(key) : sought.Compare(key);
    if (order == 0) return line;
    if (order < 0) nearest = line;
  }
  return nearest;
}

// VLookup searches the rows, and HLookup the columns.
template <Axis kAxis>
void TableLookup(ValueStack& stack) {
  const bool exact = stack.argument_count() > 3 && !stack.PopLogical();
  const double field = stack.PopNumber() - 1;
  const std::optional<LocalArea> table = PopLocalArea(stack);
  const SoughtValue sought = PopSoughtValue(stack, exact);
  if (!stack.CheckPendingError()) return;

  if (field < 0) return stack.PushError(ErrorValue::Val);
  if (field > table->range.Count(Across(kAxis)) - 1 || table->spans_sheets) {
    return stack.PushError(ErrorValue::Ref);
  }
  const std::optional<int> line = FindKeyLine<kAxis>(*table, sought, exact);
  if (!line) return stack.PushError(ErrorValue::NA);
  const int across = table->range.First(Across(kAxis)) + TruncateToInt(field);
  stack.Push(table->ValueAt(CellPosition::On(kAxis, *line, across)));
}

enum class MatchType { Descending = -1, Exact = 0, Ascending = 1 };

// The position, row by row and from 1, of the first equal cell. In ordered data it is otherwise
// that of the last cell before the value's place. 0 when there is none.
int FindPosition(const LocalArea& area, const SoughtValue& sought, MatchType type) {
  const bool exact = type == MatchType::Exact;
  const int last_row = area.LastLineToSearch(Axis::Rows);
  int passed = 0;
  for (int row = area.range.first_row; row <= last_row; ++row) {
    for (int column = area.range.first_column; column <= area.range.last_column; ++column) {
      const CellValue& cell = area.ValueAt({row, column});
      const int order = exact ? !sought.Matches(cell) : sought.Compare(cell);
      if (order == 0) return passed + 1;
      if (order * static_cast<int>(type) > 0) return passed;
      ++passed;
    }
  }
  return exact ? 0 : area.range.CellCount();
}

void Match(ValueStack& stack) {
  const auto type = stack.argument_count() > 2
                        ? static_cast<MatchType>(SignOfNumber(stack.PopInt()))
                        : MatchType::Ascending;
  const std::optional<LocalArea> area = PopLocalArea(stack);
  const SoughtValue sought = PopSoughtValue(stack, type == MatchType::Exact);
  if (!stack.CheckPendingError()) return;

  const int position = FindPosition(*area, sought, type);
  if (position == 0) return stack.PushError(ErrorValue::NA);
  stack.PushNumber(position);
}

// A single column as it is, and the first row of anything wider.
std::optional<LocalArea> PopVector(ValueStack& stack) {
  std::optional<LocalArea> vector = PopLocalArea(stack);
  if (vector && vector->range.width() > 1) vector->range.last_row = vector->range.first_row;
  return vector;
}

void Lookup(ValueStack& stack) {
  const std::optional<LocalArea> results = PopVector(stack);
  const std::optional<LocalArea> keys = PopVector(stack);
  const SoughtValue sought = PopSoughtValue(stack, /*exact=*/false);
  if (!stack.CheckPendingError()) return;

  const int position = FindPosition(*keys, sought, MatchType::Ascending);
  if (position == 0 || keys->range.CellCount() != results->range.CellCount()) {
    return stack.PushError(ErrorValue::NA);
  }
  CellPosition at = results->range.first();
  at[results->range.width() > 1 ? Axis::Columns : Axis::Rows] += position - 1;
  stack.Push(results->ValueAt(at));
}

constexpr HandlerRow kRows[] = {
    {Function::VLookup, TableLookup<Axis::Rows>},
    {Function::HLookup, TableLookup<Axis::Columns>},
    {Function::Match, Match},
    {Function::Lookup, Lookup},
};

}  // namespace

void InstallLookupFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
