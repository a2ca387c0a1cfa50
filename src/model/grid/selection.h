// A sheet's selected range with its active cell.
#pragma once

#include "model/cell_range.h"

namespace qalt {

struct Selection {
  // Selects the range between the corners; `moving` is the one that follows the cursor keys.
  void SetFromCorners(CellPosition fixed, CellPosition moving) {
    range = CellRange::Between(fixed, moving);
    moving_corner = moving;
  }

  // Replaces the range. The moving corner stays on the sides where it was.
  void SetRangeKeepingAnchor(const CellRange& new_range) {
    for (const Axis axis : kBothAxes) {
      const bool on_first = moving_corner[axis] == range.First(axis);
      moving_corner[axis] = on_first ? new_range.First(axis) : new_range.Last(axis);
    }
    range = new_range;
  }

  bool operator==(const Selection&) const = default;

  CellRange range;
  CellPosition active_cell;
  CellPosition moving_corner;
};

}  // namespace qalt
