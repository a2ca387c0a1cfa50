/*
 * Gathers the areas of a validation list under their rules in one pass, cutting each to the range
 * and dropping those outside it. Rules are told apart by address, not by content.
 */
#include "files/rule_groups.h"

#include <algorithm>
#include <span>
#include <unordered_map>

namespace qalt {
namespace {

bool AnyOverlaps(std::span<const RuleGroup> groups, const CellRange& area) {
  return std::ranges::any_of(groups, [&](const RuleGroup& group) {
    return std::ranges::any_of(group.areas,
                               [&](const CellRange& other) { return other.Intersects(area); });
  });
}

}  // namespace

std::vector<RuleGroup> GroupAreasByRule(const ValidationList& list, const CellRange& range,
                                        size_t most_areas) {
  std::vector<RuleGroup> groups;
  std::unordered_map<const ValidationRule*, size_t> last_groups;
  for (const ValidationArea& item : list) {
    CellRange area = item.area;
    if (!area.IntersectWith(range)) continue;
    const auto [entry, is_new] = last_groups.try_emplace(item.rule.get());
    size_t& index = entry->second;
    // Of two areas over a cell the later holds, so none may move ahead of one that it overlaps.
    if (is_new || groups[index].areas.size() == most_areas ||
        AnyOverlaps(std::span(groups).subspan(index + 1), area)) {
      index = groups.size();
      groups.push_back({item.rule.get()});
    }
    groups[index].areas.push_back(area);
  }
  return groups;
}

}  // namespace qalt
