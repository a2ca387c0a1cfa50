// The aggregates over what meets a condition: the database functions, Sumif and Countif.
#include <algorithm>
#include <vector>

#include "engine/function_table.h"
#include "functions/argument_walker.h"
#include "functions/cell_search.h"
#include "functions/families.h"
#include "functions/numeric.h"
#include "functions/summary.h"

namespace qalt {
namespace {

// These functions answer an argument that is no area of this workbook with !!Val.
std::optional<LocalArea> PopTable(ValueStack& stack) {
  const std::optional<LocalArea> area = PopLocalArea(stack);
  if (!area) stack.SetPendingError(ErrorValue::Val);
  return area;
}

// The column of the database whose header is that text.
std::optional<int> FindField(const LocalArea& database, std::u16string_view name) {
  for (int column = database.range.first_column; column <= database.range.last_column; ++column) {
    const CellValue& header = database.ValueAt({database.range.first_row, column});
    if (header.IsText() && EqualsNoCase(header.GetString(), name)) return column;
  }
  return std::nullopt;
}

// The column that a field's name or number stands for. A number may reach beyond the database.
std::optional<int> FieldColumn(const LocalArea& database, const CellValue& field) {
  if (field.IsText()) return FindField(database, field.GetString());
  const int64_t column = int64_t{database.range.first_column} + field.integer() - 1;
  if (column < 0 || column > kLastColumn) return std::nullopt;
  return static_cast<int>(column);
}

// A table of criteria under the names of fields. A record must meet all those of any one row.
class RecordFilter {
 public:
  RecordFilter(const LocalArea& database, const LocalArea& criteria) : database_(database) {
    const int last_row = criteria.LastLineToSearch(Axis::Rows);
    DbCriteriaTable rows(last_row - criteria.range.first_row);
    for (int column = criteria.range.first_column; column <= criteria.range.last_column; ++column) {
      const CellValue& header = criteria.ValueAt({criteria.range.first_row, column});
      if (!header.IsText()) continue;
      const std::optional<int> field = FindField(database, header.GetString());
      if (!field || !HasMemoryFor(2 * rows.size() * sizeof(Condition))) break;
      for (int row = criteria.range.first_row; DbCriterionArray & conditions : rows) {
        const CellValue& written = criteria.ValueAt({++row, column});
        if (!written.IsEmpty()) conditions.push_back({*field, Criterion::ForDatabase(written)});
      }
    }
    // A row without conditions selects nothing.
    std::erase_if(rows, [](const DbCriterionArray& conditions) { return conditions.empty(); });
    alternatives_ = std::move(rows);
  }

  bool Selects(int row) const {
    const auto holds = [&](const Condition& condition) {
      return condition.criterion.Holds(database_.ValueAt({row, condition.column}));
    };
    return std::ranges::any_of(alternatives_, [&](const DbCriterionArray& conditions) {
      return std::ranges::all_of(conditions, holds);
    });
  }

 private:
  struct Condition {
    int column;
    Criterion criterion;
  };
  using DbCriterionArray = std::vector<Condition>;  // One row.
  using DbCriteriaTable = std::vector<DbCriterionArray>;

  LocalArea database_;
  DbCriteriaTable alternatives_;
};

// Pops the database, the field and the criteria, and visits the field of each selected record until
// an error is pending. The database ends at the first row that the sheet does not store.
template <typename Visit>
void DatabaseFunction(ValueStack& stack, Visit visit) {
  const std::optional<LocalArea> criteria = PopTable(stack);
  const OwnedValue field = stack.Top().IsNumber() ? OwnedValue(CellValue::Integer(stack.PopInt()))
                                                  : stack.PopStringIndex();
  const std::optional<LocalArea> database = PopTable(stack);
  if (stack.pending_error()) return;
  const std::optional<int> column = FieldColumn(*database, *field);
  if (!column) return stack.SetPendingError(ErrorValue::Val);

  const RecordFilter filter(*database, *criteria);
  for (int row = database->range.first_row + 1; row <= database->range.last_row; ++row) {
    if (!database->sheet->HasRow(row) || stack.pending_error()) return;
    if (filter.Selects(row)) visit(database->ValueAt({row, *column}));
  }
}

template <Statistic kStatistic>
void DatabaseStatistic(ValueStack& stack) {
  constexpr bool kCounts = kStatistic == Statistic::Count || kStatistic == Statistic::CountA;
  constexpr bool kMultiplies = kStatistic == Statistic::Product;
  constexpr bool kOfSample = kStatistic == Statistic::Stdev || kStatistic == Statistic::Var;

  Summary summary;
  Tally tally;
  DatabaseFunction(stack, [&](const CellValue& value) {
    WalkValue<WalkOptions{.dates = !kMultiplies, .ignore_errors = kCounts}>(
        stack, value, tally, [&](double x) { summary.Add(x); });
  });

  // In these two cases the answer is not that of Product, Stdev and Var.
  if (kMultiplies && tally.taken == 0) return PushResult(stack, 1.0);
  if (kOfSample && tally.taken == 1) return PushResult(stack, ErrorValue::Num);
  PushResult(stack, summary.Get(kStatistic, tally.non_blank), tally.took_date && !kCounts);
}

void Dget(ValueStack& stack) {
  const CellValue* found = nullptr;
  DatabaseFunction(stack, [&](const CellValue& value) {
    if (found) stack.SetPendingError(ErrorValue::Num);
    found = &value;
  });
  if (stack.CheckPendingError()) stack.Push(found ? *found : CellValue::Error(ErrorValue::Val));
}

// Pops a range and a criterion, and for each cell that meets it visits the cell at the same place
// from the start of `beside`, or the cell itself. A visit that returns false ends its row.
template <typename Visit>
void ConditionalAggregate(ValueStack& stack, std::optional<LocalArea> beside, Visit visit) {
  const Criterion criterion = Criterion::ForRange(*stack.PopValue());
  const std::optional<LocalArea> area = PopTable(stack);
  if (stack.pending_error()) return;
  if (!beside) beside = area;

  const CellRange& range = area->range;
  const int rows_away = beside->range.first_row - range.first_row;
  const int columns_away = beside->range.first_column - range.first_column;
  const int last_row = std::min(range.last_row, area->sheet->LastRowIndex());
  // Any other criterion selects only cells of its own kind.
  const bool any_kind = criterion.SeeksNonBlank();
  const bool seeks_blanks = criterion.kind() == ValueKind::Empty && !any_kind;
  for (int row = range.first_row; row <= last_row; ++row) {
    const int last_column = seeks_blanks
                                ? range.last_column
                                : std::min(range.last_column, area->sheet->RowCellCount(row) - 1);
    for (int column = range.first_column; column <= last_column; ++column) {
      const CellValue& cell = area->ValueAt({row, column});
      if ((cell.kind != criterion.kind() && !any_kind) || !criterion.Holds(cell)) continue;
      if (!visit(beside->ValueAt({row + rows_away, column + columns_away}))) break;
    }
  }
}

void Sumif(ValueStack& stack) {
  const std::optional<LocalArea> beside =
      stack.argument_count() > 2 ? PopTable(stack) : std::nullopt;
  CompensatedSum sum;
  Tally tally;
  ConditionalAggregate(stack, beside, [&](const CellValue& value) {
    WalkValue<kNumbersAndDates>(stack, value, tally, [&](double x) { sum.Add(x); });
    return !value.IsError();
  });
  PushResult(stack, sum.value(), tally.took_date);
}

void Countif(ValueStack& stack) {
  int count = 0;
  ConditionalAggregate(stack, std::nullopt, [&](const CellValue& value) {
    count += !value.IsError();
    return true;
  });
  PushResult(stack, static_cast<double>(count));
}

constexpr HandlerRow kRows[] = {
    {Function::Dsum, DatabaseStatistic<Statistic::Sum>},
    {Function::Dcount, DatabaseStatistic<Statistic::Count>},
    {Function::Daverage, DatabaseStatistic<Statistic::Average>},
    {Function::Dmin, DatabaseStatistic<Statistic::Min>},
    {Function::Dmax, DatabaseStatistic<Statistic::Max>},
    {Function::Dcounta, DatabaseStatistic<Statistic::CountA>},
    {Function::Dproduct, DatabaseStatistic<Statistic::Product>},
    {Function::Dstdev, DatabaseStatistic<Statistic::Stdev>},
    {Function::Dvar, DatabaseStatistic<Statistic::Var>},
    {Function::Dstdevp, DatabaseStatistic<Statistic::StdevP>},
    {Function::Dvarp, DatabaseStatistic<Statistic::VarP>},
    {Function::Dget, Dget},
    {Function::Sumif, Sumif},
    {Function::Countif, Countif},
};

}  // namespace

void InstallDatabaseFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
