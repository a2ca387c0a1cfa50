// The auto filter, which hides the rows of a table that fail the criteria of its columns.
#pragma once

#include <string>
#include <string_view>

#include "model/cell_value.h"
#include "model/foundation/grow_array.h"

namespace qalt {

enum class FilterKind { All = 0, TopOrBottom = 1, Blanks = 2, NonBlanks = 3, Custom = 4 };

enum class FilterOperator {
  None = 0,
  Equal = 1,
  NotEqual = 2,
  Greater = 3,
  GreaterOrEqual = 4,
  Less = 5,
  LessOrEqual = 6,
  BeginsWith = 7,
  NotBeginsWith = 8,
  EndsWith = 9,
  NotEndsWith = 10,
  Contains = 11,
  NotContains = 12,
};

struct FilterCondition {
  FilterOperator op = FilterOperator::None;
  std::u16string operand;
  bool operator==(const FilterCondition&) const = default;
};

struct FilterCriterion {
  FilterKind kind = FilterKind::All;

  // Of TopOrBottom.
  int count = 10;
  bool top = true;

  // Of Custom.
  FilterCondition first{FilterOperator::Equal};
  FilterCondition second;
  bool needs_both = true;

  bool operator==(const FilterCriterion&) const = default;
};

struct AutoFilter {
  // Turns the filter on, with every column showing all rows.
  void SetRange(const CellRange& new_range) {
    range = new_range;
    FreeCriteria();
    on = criteria.SetSize(range.width());
  }
  // Ignores a column outside the range.
  void SetCriterion(int column, FilterCriterion criterion) {
    const int index = column - range.first_column;
    if (criteria.HasIndex(index)) criteria[index] = std::move(criterion);
  }
  void FreeCriteria() { criteria.Free(); }

  bool on = false;
  CellRange range;                      // Its first row is the header.
  GrowArray<FilterCriterion> criteria;  // One for each column of the range.
};

}  // namespace qalt
