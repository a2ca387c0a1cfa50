// Sorts the rows or the columns of the selection.
#include <algorithm>
#include <numeric>
#include <vector>

#include "model/code/relocation.h"
#include "model/operations/sort_settings.h"
#include "model/operations/stored_cells.h"

namespace qalt {
namespace {

bool HasRepeatedKey(const SortSettings& settings) {
  const auto& [first, second, third] = settings.keys;
  return first.offset == second.offset || first.offset == third.offset ||
         (second.offset != SortKey::kNone && second.offset == third.offset);
}

struct RankedLine {
  int rank;  // Equal for lines that tie.
  int line;  // Counted from the first one sorted.
};

// Comparing cells is slow, so the order is found with the fewest comparisons first.
std::vector<RankedLine> RankLines(const Sheet& sheet, int first, int count) {
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), first);
  const auto before = [&](int a, int b) { return sheet.SortOutOfOrder(b, a); };
  std::stable_sort(order.begin(), order.end(), before);

  std::vector<RankedLine> lines(count);
  for (int index = 0, rank = 0; index < count; ++index) {
    if (index > 0 && before(order[index - 1], order[index])) ++rank;
    lines[order[index] - first] = {rank, order[index] - first};
  }
  return lines;
}

// This decides where lines that tie end up.
void ShellSort(std::vector<RankedLine>& lines) {
  const int count = static_cast<int>(lines.size());
  for (int gap = count / 2; gap > 0; gap /= 2) {
    for (int start = 0; start + gap < count; ++start) {
      for (int at = start; at >= 0 && lines[at].rank > lines[at + gap].rank; at -= gap) {
        std::swap(lines[at], lines[at + gap]);
      }
    }
  }
}

}  // namespace

int Sheet::CompareCellsForSort(CellPosition a, CellPosition b, bool ascending) const {
  const CellValue first = GetCellValue(a);
  const CellValue second = GetCellValue(b);
  if (first.IsEmpty() || second.IsEmpty()) {
    const int empty_last = int{first.IsEmpty()} - int{second.IsEmpty()};
    return ascending ? empty_last : -empty_last;
  }
  return CompareValues(first, second, {.case_sensitive = CurrentSortSettings().case_sensitive});
}

bool Sheet::SortOutOfOrder(int a, int b) const {
  const SortSettings& settings = CurrentSortSettings();
  const Axis axis = settings.reordered;
  for (const SortKey& key : settings.keys) {
    if (key.offset == SortKey::kNone) break;
    const int key_line = selection.range.First(Across(axis)) + key.offset;
    const int order = CompareCellsForSort(CellPosition::On(axis, a, key_line),
                                          CellPosition::On(axis, b, key_line), key.ascending);
    if (order != 0) return (order > 0) == key.ascending;
  }
  return false;
}

void Sheet::SwapCells(CellPosition a, CellPosition b) {
  const Cell first = GetCell(a);
  const Cell second = GetCell(b);
  if (!IsCellSet(first) && !IsCellSet(second)) return;
  // Both slots must exist first, or running out of memory would leave one value with two owners.
  if (!GetOrCreateCell(a) || !GetOrCreateCell(b)) return;
  StoreCell(a, second);
  StoreCell(b, first);
}

void Sheet::SwapRowsInRange(const CellRange& range, int a, int b) {
  const int last = std::min(range.last_column, std::max(RowCellCount(a), RowCellCount(b)) - 1);
  for (int column = last; column >= range.first_column; --column) {
    SwapCells({a, column}, {b, column});
  }
}

void Sheet::SwapColumnsInRange(const CellRange& range, int a, int b) {
  ForEachStoredRow(*this, range, [&](int row, const SheetRow&) { SwapCells({row, a}, {row, b}); });
}

void Sheet::SortSelection() {
  const SortSettings& settings = CurrentSortSettings();
  const CellRange& range = selection.range;
  const bool by_rows = settings.reordered == Axis::Rows;
  const int first = range.First(settings.reordered) + (by_rows && settings.header ? 1 : 0);
  const int count = range.Last(settings.reordered) - first + 1;
  if (HasRepeatedKey(settings) || count < 2) return;

  std::vector<RankedLine> lines = RankLines(*this, first, count);
  ShellSort(lines);
  // A line may move several times on its way, so each formula is relocated once at the end, as a
  // copy of itself where it stood.
  CellRange sorted = range;
  sorted.First(settings.reordered) = first;
  std::vector<std::pair<FormulaCell*, CellPosition>> formulas;
  ForEachStoredCell(*this, sorted, [&](CellPosition at, const Cell& cell) {
    if (cell.value.IsFormula()) formulas.emplace_back(cell.value.formula(), at);
  });

  // Following each cycle of the new order moves every line once.
  for (int start = 0; start < count && !ErrorStatus::IsOutOfMemory(); ++start) {
    int at = start;
    for (int from = 0; (from = std::exchange(lines[at].line, at)) != start; at = from) {
      if (by_rows) {
        SwapRowsInRange(range, first + at, first + from);
      } else {
        SwapColumnsInRange(range, first + at, first + from);
      }
    }
  }
  for (const auto& [formula, was_at] : formulas) RelocateCopiedFormula(*formula, was_at);
}

}  // namespace qalt
