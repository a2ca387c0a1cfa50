/*
 * Searches a list of ranges and keeps it in step with inserted and deleted cells. The searches go
 * in list order, so where several ranges fit, the first is returned.
 */
#include "model/grid/range_list.h"

namespace qalt {

std::optional<CellRange> RangeList::FindContaining(CellPosition at) const {
  for (const CellRange& listed : *this) {
    if (listed.Contains(at)) return listed;
  }
  return std::nullopt;
}

std::optional<CellRange> RangeList::FindWithin(const CellRange& range) const {
  for (const CellRange& listed : *this) {
    if (listed.IsInside(range)) return listed;
  }
  return std::nullopt;
}

bool RangeList::AnyIntersects(const CellRange& range) const {
  return FindIf([&](const CellRange& listed) { return listed.Intersects(range); }).has_value();
}

bool RangeList::RemoveWithin(const CellRange& range) {
  return RemoveIf([&](const CellRange& listed) { return listed.IsInside(range); });
}

CellRange RangeList::GrowToCover(CellRange range) const {
  CellRange before;
  // Growing may bring in a range that was already passed over, so the list is read until nothing
  // changes. With B2:C3 and A1:B2 listed, A1 becomes A1:B2 in the first pass and A1:C3 in the
  // second.
  do {
    before = range;
    for (const CellRange& listed : *this) {
      if (listed.Intersects(range)) range.UnionWith(listed);
    }
  } while (range != before);
  return range;
}

void RangeList::ShiftForInsert(const CellRange& block, Axis axis) {
  // Ranges that would vanish go first, so that only survivors are adjusted.
  RemoveIf([&](const CellRange& listed) { return VanishesOnInsert(listed, block, axis); });
  for (CellRange& listed : *this) AdjustRangeForInsert(listed, block, axis);
}

void RangeList::ShiftForDelete(const CellRange& block, Axis axis) {
  RemoveIf([&](const CellRange& listed) { return VanishesOnDelete(listed, block, axis); });
  for (CellRange& listed : *this) AdjustRangeForDelete(listed, block, axis);
}

}  // namespace qalt
