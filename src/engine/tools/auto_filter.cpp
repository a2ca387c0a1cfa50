/*
 * Hides the rows of a sheet that fail its column criteria. ApplyAutoFilter first shows all rows
 * below the heading and then lets each column hide its own failures; as criteria only hide, a row
 * must pass every column to stay visible. Custom conditions go through RowTest and
 * TestFilterCondition, and top or bottom filters rank the rows instead.
 */
#include "engine/tools/auto_filter.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/compile/typed_input.h"
#include "model/foundation/text.h"
#include "model/recalc_list.h"
#include "model/sheet.h"

namespace qalt {
namespace {

// Rests on the order of the enumerators: the text operators must stay together, from BeginsWith to
// NotContains.
bool LooksAtText(FilterOperator op) {
  return op >= FilterOperator::BeginsWith && op <= FilterOperator::NotContains;
}

// A condition whose operand has been read, once for all rows.
class RowTest {
 public:
  explicit RowTest(const FilterCondition& condition) : op_(condition.op), text_(condition.operand) {
    // An operand is never a formula. The "=" goes with the blanks after it, which a number skips
    // anyway and a text would keep.
    if (text_.starts_with(u'=')) {
      // "= 5" becomes "5". When nothing but blanks follows the "=", the search finds no position
      // and the whole text is erased.
      text_.erase(0, text_.find_first_not_of(u" \t", 1));
    }
    // The constant is read from the text as typed. Only then is the text put in capitals, to match
    // the capitals that Passes makes of the cell text, so "ab" is found in "Abc".
    operand_ = ParseConstant(text_).value;
    text_ = ToUpper(text_);
  }

  bool Passes(const Sheet& sheet, CellPosition at) const {
    // Only the text operators need the shown text, so the other operators skip building it for
    // each row.
    const std::u16string shown = LooksAtText(op_) ? ToUpper(sheet.GetCellText(at)) : u"";
    return TestFilterCondition(sheet.GetCellValue(at), *operand_, shown, text_, op_);
  }

 private:
  FilterOperator op_;
  std::u16string text_;
  OwnedValue operand_;
};

template <typename Predicate>
void HideRowsUnless(Sheet& sheet, int column, Predicate passes) {
  // The first row of the range is the heading, which no filter hides.
  const CellRange& range = sheet.auto_filter.range;
  for (int row = range.first_row + 1; row <= range.last_row; ++row) {
    if (!passes(CellPosition{row, column})) sheet.SetRowHidden(row, true);
  }
}

void HideRowsFailingCustom(Sheet& sheet, int column, const FilterCriterion& criterion) {
  const RowTest first(criterion.first);
  const RowTest second(criterion.second);
  // Operands that could not be read in full must not decide which rows vanish, so the column then
  // hides nothing.
  if (ErrorStatus::IsOutOfMemory()) return;
  const bool has_second = criterion.second.op != FilterOperator::None;
  HideRowsUnless(sheet, column, [&](CellPosition at) {
    const bool passes = first.Passes(sheet, at);
    // The second condition counts only where the first has not settled the matter. For "above 5
    // and below 10", 3 fails at once, while 12 passes the first and is then refused by the second.
    // For "or", a pass settles it and a failure asks the second.
    return has_second && passes == criterion.needs_both ? second.Passes(sheet, at) : passes;
  });
}

void HideAllButBestRows(Sheet& sheet, int column, const FilterCriterion& criterion) {
  const CellRange& range = sheet.auto_filter.range;
  // All rows below the heading compete, even those that another column has already hidden, so
  // fewer than criterion.count rows may remain visible.
  std::vector<int> rows(std::max(range.height() - 1, 0));
  std::iota(rows.begin(), rows.end(), range.first_row + 1);
  // Filled cells rank before empty ones, whether the top or the bottom is wanted. Equal cells are
  // ranked by row number, the lower one on the sheet first: with a count of 1 and the same best
  // value in rows 3 and 7, row 7 stays. That also leaves no ties for the sort.
  const auto is_better = [&](int a, int b) {
    const bool a_is_empty = sheet.GetCellValue({a, column}).IsEmpty();
    if (a_is_empty != sheet.GetCellValue({b, column}).IsEmpty()) return !a_is_empty;
    const int order = a_is_empty ? 0 : sheet.CompareCellsForSort({a, column}, {b, column}, true);
    if (order == 0) return a > b;
    return criterion.top ? order > 0 : order < 0;
  };
  // A count of 10 for 4 rows is held to 4, so nothing is hidden; a negative count is held to 0.
  const auto rest = rows.begin() + std::clamp(criterion.count, 0, static_cast<int>(rows.size()));
  std::partial_sort(rows.begin(), rest, rows.end(), is_better);
  std::for_each(rest, rows.end(), [&](int row) { sheet.SetRowHidden(row, true); });
}

}  // namespace

bool TestFilterCondition(const CellValue& value, const CellValue& operand, std::u16string_view text,
                         std::u16string_view operand_text, FilterOperator op) {
  using enum FilterOperator;
  switch (op) {
    case None: return true;
    case Equal: return CompareValues(value, operand) == 0;
    case NotEqual: return CompareValues(value, operand) != 0;
    case Greater: return CompareValues(value, operand) > 0;
    case GreaterOrEqual: return CompareValues(value, operand) >= 0;
    case Less: return CompareValues(value, operand) < 0;
    case LessOrEqual: return CompareValues(value, operand) <= 0;
    case BeginsWith: return text.starts_with(operand_text);
    case NotBeginsWith: return !text.starts_with(operand_text);
    case EndsWith: return text.ends_with(operand_text);
    case NotEndsWith: return !text.ends_with(operand_text);
    case Contains: return text.find(operand_text) != std::u16string_view::npos;
    case NotContains: return text.find(operand_text) == std::u16string_view::npos;
  }
  return false;
}

void Sheet::ApplyColumnCriterion(int column) {
  // Criteria are stored by position within the range: in a range that begins at column 3, column 5
  // has entry 2.
  const int entry = column - auto_filter.range.first_column;
  if (!auto_filter.criteria.HasIndex(entry)) return;
  const FilterCriterion& criterion = auto_filter.criteria[entry];
  switch (criterion.kind) {
    case FilterKind::All: return;
    case FilterKind::TopOrBottom: return HideAllButBestRows(*this, column, criterion);
    case FilterKind::Blanks:
    case FilterKind::NonBlanks:
      return HideRowsUnless(*this, column, [&](CellPosition at) {
        return GetCellValue(at).IsEmpty() == (criterion.kind == FilterKind::Blanks);
      });
    case FilterKind::Custom: return HideRowsFailingCustom(*this, column, criterion);
  }
}

void Sheet::ApplyAutoFilter() {
  const CellRange& range = auto_filter.range;
  // Runs even when the filter is off, which is how RemoveAutoFilter brings the rows back.
  for (int row = range.first_row + 1; row <= range.last_row; ++row) SetRowHidden(row, false);
  if (auto_filter.on) {
    for (int column = range.first_column; column <= range.last_column; ++column) {
      ApplyColumnCriterion(column);
    }
  }
  CurrentRecalcList().RecalculateAll();
}

void Sheet::RemoveAutoFilter() {
  // Must be cleared before the call below, which would otherwise hide rows again by the criteria
  // still stored.
  auto_filter.on = false;
  ApplyAutoFilter();
  auto_filter.FreeCriteria();
}

}  // namespace qalt
