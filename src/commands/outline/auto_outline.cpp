#include "commands/outline/auto_outline.h"

#include <map>
#include <optional>
#include <set>

#include "model/grid/range_iterator.h"
#include "model/workbook.h"

namespace qalt {
namespace {

constexpr int kNone = -1;

// The areas of the active sheet that the cell's formula names, in the order of its code.
std::vector<CellRange> Precedents(CellPosition cell) {
  std::vector<CellRange> areas;
  const CellValue value = ActiveSheet().GetCell(cell).value;
  if (!value.IsFormula()) return areas;
  const CellOrigin origin = value.formula()->origin;
  for (const Token token : PooledCode(value.formula()->code)) {
    const std::optional<ReferenceArea> area = token.ResolveReference(origin);
    if (area && *area == ReferenceArea::OnSheet(origin.sheet, area->range)) {
      areas.push_back(area->range);
    }
  }
  return areas;
}

// The highest of the lines that lies in the area and is not `skipped`.
int LastLineIn(const std::set<int>& lines, const CellRange& area, Axis axis, int skipped) {
  for (auto after = lines.upper_bound(area.Last(axis)); after != lines.begin();) {
    const int line = *--after;
    if (line != skipped) return line >= area.First(axis) ? line : kNone;
  }
  return kNone;
}

// The formulas that a walk has yet to visit. An area costs nothing for those that it has.
class UnvisitedFormulas {
 public:
  UnvisitedFormulas(const CellRange& region, Axis axis) : axis_(axis) {
    for (RangeIterator cells(ActiveSheet(), region); const Cell* cell = cells.NextCell();) {
      const CellPosition at = cells.position();
      if (!cell->value.IsFormula()) continue;
      if (!HasMemoryFor(kMemoryPerFormula)) return;
      lines_[at[Across(axis)]].insert(at[axis]);
    }
  }

  // The last one of the area outside the skipped line.
  std::optional<CellPosition> FindLast(const CellRange& area, int skipped = kNone) const {
    std::optional<CellPosition> last;
    const auto end = lines_.upper_bound(area.Last(Across(axis_)));
    for (auto entry = lines_.lower_bound(area.First(Across(axis_))); entry != end; ++entry) {
      const int line = LastLineIn(entry->second, area, axis_, skipped);
      if (line != kNone && (!last || line >= (*last)[axis_])) {
        last = CellPosition::On(axis_, line, entry->first);
      }
    }
    return last;
  }

  void Remove(CellPosition at) { lines_[at[Across(axis_)]].erase(at[axis_]); }

 private:
  // Its node here, and its share of a walk.
  static constexpr size_t kMemoryPerFormula = 128;

  Axis axis_;
  std::map<int, std::set<int>> lines_;  // For each line of the other axis.
};

// Walking the paths from the last to the first, the first one to reach a line decides its level,
// and a formula that was visited before can lead to nothing new.
std::vector<int> AutoOutlineLevels(const CellRange& region, Axis axis) {
  struct Visit {
    int line;
    std::vector<CellRange> areas;
  };

  std::vector<int> levels(region.Count(axis));
  std::set<int> undecided;
  for (int line = region.First(axis); line <= region.Last(axis); ++line) undecided.insert(line);
  UnvisitedFormulas unvisited(region, axis);

  // At the bottom of the path stands the region itself, which leads to every formula.
  for (std::vector<Visit> path = {{kNone, {region}}}; !path.empty();) {
    Visit& visit = path.back();
    if (visit.areas.empty()) {
      path.pop_back();
      continue;
    }
    const int level = static_cast<int>(path.size()) - 1;
    CellRange area = visit.areas.back();
    const bool is_inside = area.IntersectWith(region);
    const auto formula = is_inside ? unvisited.FindLast(area, visit.line) : std::nullopt;
    const int line = is_inside && level > 0 ? LastLineIn(undecided, area, axis, visit.line) : kNone;

    if (line != kNone && (!formula || line >= (*formula)[axis])) {
      undecided.erase(line);
      levels[line - region.First(axis)] = std::min(level, kMaxOutlineLevel);
    } else if (formula) {
      unvisited.Remove(*formula);
      path.push_back({(*formula)[axis], Precedents(*formula)});
    } else {
      visit.areas.pop_back();
    }
  }
  return levels;
}

}  // namespace

CellRange CollectPrecedentRegion(CellPosition cell) {
  UnvisitedFormulas unvisited(CellRange::WholeSheet(), Axis::Rows);
  CellRange region = CellRange::Of(cell);
  for (std::vector<CellRange> waiting = {region}; !waiting.empty();) {
    const CellRange area = waiting.back();
    waiting.pop_back();
    region.UnionWith(area);
    while (const std::optional<CellPosition> formula = unvisited.FindLast(area)) {
      unvisited.Remove(*formula);
      for (const CellRange& precedent : Precedents(*formula)) waiting.push_back(precedent);
    }
  }
  return region;
}

std::vector<int> AutoOutlineRowLevels(const CellRange& region) {
  return AutoOutlineLevels(region, Axis::Rows);
}

std::vector<int> AutoOutlineColumnLevels(const CellRange& region) {
  return AutoOutlineLevels(region, Axis::Columns);
}

}  // namespace qalt
