// A list of rectangles, which holds a sheet's merged areas.
#pragma once

#include <optional>

#include "model/cell_range.h"
#include "model/foundation/grow_array.h"

namespace qalt {

class RangeList : public GrowArray<CellRange> {
 public:
  // The first listed range that contains the cell.
  std::optional<CellRange> FindContaining(CellPosition at) const;
  // The first listed range that lies inside `range`.
  std::optional<CellRange> FindWithin(const CellRange& range) const;
  bool AnyIntersects(const CellRange& range) const;
  // Removes the listed ranges that lie inside `range`; true when there were any.
  bool RemoveWithin(const CellRange& range);

  // The smallest range around `range` whose border cuts through no listed range.
  [[nodiscard]] CellRange GrowToCover(CellRange range) const;

  // Follows the insertion or deletion of the lines of `block`, dropping the ranges that vanish.
  void ShiftForInsert(const CellRange& block, Axis axis);
  void ShiftForDelete(const CellRange& block, Axis axis);
};

}  // namespace qalt
