// Finds the edges of blocks of filled cells.
#include <algorithm>

#include "model/sheet.h"

namespace qalt {
namespace {

// Walks along the axis, forwards for a step of 1 and backwards for -1.
int NextBoundary(const Sheet& sheet, CellPosition from, Axis axis, int step) {
  const int edge = step > 0 ? LastLine(axis) : 0;
  const auto filled = [&](int line) {
    return sheet.HasValue(CellPosition::On(axis, line, from[Across(axis)]));
  };

  int line = std::clamp(from[axis], 0, LastLine(axis));
  // At the edge there is no next line to look at.
  if (line == edge) return line;
  if (filled(line) && filled(line + step)) {
    while (filled(line + step)) line += step;
    return line;
  }
  do {
    line += step;
  } while (line != edge && !filled(line));
  return line;
}

}  // namespace

int Sheet::NextBoundaryDown(CellPosition from) const {
  return NextBoundary(*this, from, Axis::Rows, 1);
}

int Sheet::NextBoundaryUp(CellPosition from) const {
  return NextBoundary(*this, from, Axis::Rows, -1);
}

int Sheet::NextBoundaryRight(CellPosition from) const {
  return NextBoundary(*this, from, Axis::Columns, 1);
}

int Sheet::NextBoundaryLeft(CellPosition from) const {
  return NextBoundary(*this, from, Axis::Columns, -1);
}

// Only a row without values ends the region; a blank column does not. The columns are the union
// over its rows: values in columns 1 to 3 of one row and 2 to 5 of the next give 1 to 5, widened
// if needed to include `at`.
std::optional<CellRange> Sheet::GetCurrentRegion(CellPosition at) const {
  if (!RowHasValues(at.row)) return std::nullopt;
  CellRange region = CellRange::Of(at);
  while (RowHasValues(region.first_row - 1)) --region.first_row;
  while (RowHasValues(region.last_row + 1)) ++region.last_row;
  for (int row = region.first_row; row <= region.last_row; ++row) {
    region.UnionWith({row, RowAt(row)->NextValueColumn(-1), row, LastValueColumnInRow(row)});
  }
  return region;
}

}  // namespace qalt
