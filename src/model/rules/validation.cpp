/*
 * Finds, edits and shifts the areas that validation rules cover. The order of the list is their
 * precedence, so lookups run from the end, removal leaves the pieces of a cut area in its place,
 * and merging refuses a join that would change which rule wins. Areas share rules by pointer: Add
 * looks for an equal rule first, and merging then compares just the pointers.
 */
#include "model/rules/validation.h"

#include <algorithm>

namespace qalt {
namespace {

// Appends what is left of the item's area around `hole`: above, below, left and right of it.
void AppendRemainder(ValidationList& list, const ValidationArea& item, const CellRange& hole) {
  // The hole must intersect the area. Rows are cut first, at full width, then columns within the
  // rows left: taking rows 3 to 4, columns 2 to 3 out of rows 1 to 10, columns 1 to 5 gives rows 1
  // to 2, rows 5 to 10, then column 1 and columns 4 to 5 of rows 3 to 4.
  CellRange rest = item.area;
  for (const Axis axis : kBothAxes) {
    if (CellRange before = rest; rest.First(axis) < hole.First(axis)) {
      before.Last(axis) = hole.First(axis) - 1;
      rest.First(axis) = hole.First(axis);
      list.AppendItem(item.rule, before);
    }
    if (CellRange after = rest; rest.Last(axis) > hole.Last(axis)) {
      after.First(axis) = hole.Last(axis) + 1;
      rest.Last(axis) = hole.Last(axis);
      list.AppendItem(item.rule, after);
    }
  }
}

// The later area moves up the list, where it must not come under another rule.
bool CanJoin(const ValidationList& list, int earlier, int later) {
  const ValidationArea& moving = list[later];
  // Compares pointers, so equal rules that are held separately do not join.
  if (list[earlier].rule != moving.rule || !RangesAdjacent(list[earlier].area, moving.area)) {
    return false;
  }
  return std::none_of(&list[earlier + 1], &moving, [&](const ValidationArea& between) {
    return between.rule != moving.rule && between.area.Intersects(moving.area);
  });
}

}  // namespace

bool ValidationRule::Equals(const ValidationRule& other) const {
  return flags == other.flags && input_title == other.input_title &&
         error_title == other.error_title && input_message == other.input_message &&
         error_message == other.error_message && formula1.Equals(other.formula1) &&
         formula2.Equals(other.formula2) && items == other.items;
}

std::optional<int> ValidationList::FindForRange(const CellRange& range) const {
  // A later area that covers just part of the range is passed over, and an earlier one that holds
  // all of it is returned instead.
  for (int index = size() - 1; index >= 0; --index) {
    if (range.IsInside((*this)[index].area)) return index;
  }
  return std::nullopt;
}

const ValidationRule* ValidationList::RuleForCell(CellPosition at) const {
  const std::optional<int> index = FindForCell(at);
  return index ? (*this)[*index].rule.get() : nullptr;
}

bool ValidationList::AnyIntersects(const CellRange& range) const {
  return FindIf([&](const ValidationArea& item) { return item.area.Intersects(range); })
      .has_value();
}

bool ValidationList::HasInCellList(CellPosition at) const {
  const ValidationRule* rule = RuleForCell(at);
  return rule && rule->GetType() == ValidationType::List && rule->GetInCellList();
}

bool ValidationList::HasInputMessage(CellPosition at) const {
  const ValidationRule* rule = RuleForCell(at);
  // The flag is on by default, so a rule without a message has to be told apart by its text.
  return rule && rule->GetShowInputMessage() && !rule->input_message.empty();
}

void ValidationList::Add(ValidationRule rule, const CellRange& area, int index) {
  const auto equal = FindIf([&](const ValidationArea& item) { return item.rule->Equals(rule); });
  auto shared = equal ? (*this)[*equal].rule : std::make_shared<ValidationRule>(std::move(rule));
  // An index below 0 inserts at the front, and one past the end appends, where the area wins over
  // all others.
  InsertAt(std::clamp(index, 0, size()), {std::move(shared), area});
}

void ValidationList::RemoveRange(const CellRange& range) {
  if (!AnyIntersects(range)) return;
  // The pieces take their area's place in the list, so that rules laid over it still win.
  ValidationList kept;
  for (const ValidationArea& item : *this) {
    if (item.area.Intersects(range)) {
      AppendRemainder(kept, item, range);
    } else {
      kept.AppendItem(item.rule, item.area);
    }
  }
  // When memory runs out, pieces may be missing from `kept`, so the old list stays.
  if (!ErrorStatus::IsOutOfMemory()) *this = std::move(kept);
}

void ValidationList::MergeAdjacent(int look_back) {
  const int first = std::max(size() - look_back, 0);
  // Each pass that joins something calls for another, since a grown area may now touch one that it
  // was already compared with.
  for (bool joined = true; std::exchange(joined, false);) {
    for (int earlier = first; earlier < size(); ++earlier) {
      for (int later = earlier + 1; later < size(); ++later) {
        if (!CanJoin(*this, earlier, later)) continue;
        (*this)[earlier].area.UnionWith((*this)[later].area);
        // The next item slides into this slot, and stepping back keeps it from being skipped.
        RemoveAt(later--);
        joined = true;
      }
    }
  }
}

void ValidationList::MergeAdded(int count) {
  constexpr int kNeighbours = 5;
  // For 2 added items this looks back over 9, so in a list of 12 the pairs from index 3 on are
  // tried.
  if (count > 0) MergeAdjacent(2 * count + kNeighbours);
}

void ValidationList::ShiftForInsert(const CellRange& block, Axis axis) {
  // Has to come before the adjustment, as the test needs each area where it stood before the
  // insertion.
  RemoveIf([&](const ValidationArea& item) { return VanishesOnInsert(item.area, block, axis); });
  for (ValidationArea& item : *this) AdjustRangeForInsert(item.area, block, axis);
}

void ValidationList::ShiftForDelete(const CellRange& block, Axis axis) {
  RemoveIf([&](const ValidationArea& item) { return VanishesOnDelete(item.area, block, axis); });
  for (ValidationArea& item : *this) AdjustRangeForDelete(item.area, block, axis);
}

}  // namespace qalt
