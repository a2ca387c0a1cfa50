// Repeats a block of cells, with its rules and merged areas, over a larger range.
#include <algorithm>
#include <vector>

#include "model/code/relocation.h"
#include "model/operations/stored_cells.h"

namespace qalt {
namespace {

// Calls visit(copy) for each repeat of `part` of the source block but the part itself.
template <typename Visit>
void ForEachRepeat(const CellRange& part, const CellRange& source, const CellRange& destination,
                   Visit visit) {
  // The offsets are multiples of the block's size, and offset 0, 0 is the part itself. A copy that
  // starts inside the destination may still reach beyond its end, so the visitors cut or reject
  // it.
  for (int rows = 0; part.first_row + rows <= destination.last_row; rows += source.height()) {
    for (int columns = 0; part.first_column + columns <= destination.last_column;
         columns += source.width()) {
      if (ErrorStatus::IsOutOfMemory()) return;
      if (rows != 0 || columns != 0) visit(part.Shifted(rows, columns));
    }
  }
}

void TileCells(Sheet& sheet, const CellRange& source, const CellRange& destination,
               CellPosition written_for) {
  const bool columns_are_plain = FormattedColumns(sheet, destination).empty();
  std::vector<Cell> pattern(source.width());
  for (int row = destination.first_row; row <= destination.last_row; ++row) {
    // Counting starts at the source's first row, so the destination has to begin at the source's
    // corner. With source rows 2 to 4, row 9 repeats row 2 + 7 % 3 = 3.
    const int source_row = source.first_row + (row - source.first_row) % source.height();
    // The same row of the block in the position that its formulas were written for.
    const int written_for_row = written_for.row + source_row - source.first_row;
    bool is_blank = true;
    for (int offset = 0; offset < source.width(); ++offset) {
      // The style is the one that the source cell shows, including what it inherits, because the
      // target's row and column may have other formats.
      pattern[offset] = sheet.GetCellWithEffectiveStyle({source_row, source.first_column + offset});
      is_blank = is_blank && !CellHasContent(pattern[offset]);
    }
    // In the source's own rows writing starts to the right of the block, which leaves the pattern
    // intact for the rows below.
    const int first = row == source_row ? source.last_column + 1 : destination.first_column;
    int last = destination.last_column;
    // Blanks need only overwrite the cells that exist.
    if (is_blank && columns_are_plain && sheet.RowStyle(row) == 0) {
      last = std::min(last, sheet.RowCellCount(row) - 1);
    }
    for (int column = last; column >= first; --column) {
      const int offset = (column - source.first_column) % source.width();
      sheet.SetCellToCopy({row, column}, pattern[offset],
                          CellPosition{written_for_row, written_for.column + offset});
    }
    if (ErrorStatus::IsOutOfMemory()) return;
  }
}

void TileRules(ValidationList& rules, const CellRange& source, const CellRange& destination) {
  // The block's own areas are laid down anew with their repeats, which keeps their order.
  const ValidationList present = rules;
  // Rules outside the block stay, and old_count marks where the appended ones begin.
  rules.RemoveRange(source);
  const int old_count = rules.size();
  for (const ValidationArea& item : present) {
    CellRange part = item.area;
    if (!part.IntersectWith(source)) continue;

    // Where the part spans the block its repeats touch, and make one area.
    CellRange block = source;
    // Stretching the block along with the part makes one step pass the destination's end. If the
    // block and the part both cover rows 0 to 2 and the destination ends at 11, the part becomes 0
    // to 11 and the step 12, so no repeat follows downwards.
    for (const Axis axis : kBothAxes) {
      if (part.Count(axis) != source.Count(axis)) continue;
      part.Last(axis) = block.Last(axis) = destination.Last(axis);
    }
    // ForEachRepeat leaves out the part itself, so it is added here.
    rules.AppendItem(item.rule, part);
    ForEachRepeat(part, block, destination, [&](CellRange copy) {
      // A rule is cut off at the destination's edge, unlike a merged area, which is copied whole
      // or not at all.
      if (copy.IntersectWith(destination)) rules.AppendItem(item.rule, copy);
    });
  }
  rules.MergeAdded(rules.size() - old_count);
}

void TileMergedAreas(RangeList& areas, const CellRange& source, const CellRange& destination) {
  // Adding to the list while walking it would visit the new areas too. The copy also limits the
  // overlap test to the areas that were there before.
  const RangeList present = areas;
  for (const CellRange& area : present) {
    if (!area.IsInside(source)) continue;
    ForEachRepeat(area, source, destination, [&](const CellRange& copy) {
      if (copy.IsInside(destination) && !present.AnyIntersects(copy)) areas.Add(copy);
    });
  }
}

}  // namespace

// Each formula counts as written at the same offset from `written_for` as its cell has in the
// block: with the block at row 10 and `written_for` at row 2, row 12 corresponds to row 4.
void Sheet::RelocateCopiedBlock(const CellRange& block, CellPosition written_for) {
  ForEachStoredCell(*this, block, [&](CellPosition at, const Cell& cell) {
    if (!cell.value.IsFormula()) return;
    RelocateCopiedFormula(*cell.value.formula(),
                          {written_for.row + at.row - block.first_row,
                           written_for.column + at.column - block.first_column});
  });
}

void Sheet::PasteTiled(const CellRange& source, const CellRange& destination,
                       CellPosition written_for) {
  // The tiles must be copied while the source's formulas are still in the form written for
  // `written_for`. Relocating the source first would make each copy start from formulas that had
  // already been adjusted.
  TileCells(*this, source, destination, written_for);
  RelocateCopiedBlock(source, written_for);
  TileRules(validations, source, destination);
  TileMergedAreas(merged_areas, source, destination);
}

}  // namespace qalt
