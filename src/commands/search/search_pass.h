// Finding a text in the cells of the active sheet, and replacing it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/grid/range_iterator.h"

namespace qalt {

enum class LookIn { Values = 0, Formulas = 1 };

// Find and Replace share one record, from one search to the next.
struct SearchOptions {
  std::u16string text;
  std::u16string replacement;
  WalkOrder order = WalkOrder::RowMajor;
  LookIn look_in = LookIn::Values;
  bool entire_cells = false;
  bool case_sensitive = false;
  bool wildcards = false;
};

// One pass over a range: from a cell, itself included, to the end, and then from the start to
// before that cell; after that it finds nothing. Cells may change between the steps.
class SearchPass {
 public:
  SearchPass(const SearchOptions& options, const CellRange& range, CellPosition start);

  std::optional<CellPosition> FindNextMatch();

 private:
  // The place of a cell in the order of the walk.
  int Rank(CellPosition at) const;
  bool Matches(CellPosition at, const Cell& cell) const;

  SearchOptions options_;
  std::u16string pattern_;
  CellRange range_;
  CellPosition start_;
  CellPosition last_;  // Where the walk goes on.
  bool last_is_tested_ = false;
  bool wrapped_ = false;
};

enum class Occurrences { First, All };

// The cell's text with the replacement in it; nothing when the sought text does not occur.
std::optional<std::u16string> ReplaceInText(std::u16string text, const SearchOptions& options,
                                            Occurrences which);

}  // namespace qalt
