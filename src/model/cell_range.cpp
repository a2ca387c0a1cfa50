/*
 * Turns positions into A1 text and does the arithmetic that keeps ranges right when cells are
 * pasted, inserted or deleted. Most functions work on one axis at a time, so the same code serves
 * rows and columns. The Vanishes tests tell whether a range survives a change, and the Adjust
 * functions then move its bounds.
 */
#include "model/cell_range.h"

#include "model/foundation/text.h"

namespace qalt {

std::u16string ColumnToLetters(int column) {
  std::u16string letters;
  // Two letters reach the last column: 27 gives "AB", and 255 gives "IV".
  if (column >= kColumnLetterCount)
    letters += static_cast<char16_t>(u'A' + column / kColumnLetterCount - 1);
  return letters += static_cast<char16_t>(u'A' + column % kColumnLetterCount);
}

std::u16string RowToText(int row) { return IntToText(row + 1); }

std::u16string CellToText(CellPosition at, Addressing addressing) {
  return FormatText(addressing == Addressing::Absolute ? u"$%s$%s" : u"%s%s",
                    {ColumnToLetters(at.column), RowToText(at.row)});
}

std::u16string CellRange::ToText(Addressing addressing) const {
  std::u16string text = CellToText(first(), addressing);
  if (IsMultiCell()) text.append(u":").append(CellToText(last(), addressing));
  return text;
}

// A destination one line thick on an axis first grows to the block's size there; then each side
// must be a multiple of the block's. A block of 2 rows by 3 columns over 4 rows by 1 column fills
// 4 by 3, but over 5 rows it gives nothing.
std::optional<CellRange> CellRange::GetTiledPasteArea(const CellRange& destination) const {
  if (destination.IsSingleCell() || destination == *this) return std::nullopt;
  CellRange area = destination;
  for (const Axis axis : kBothAxes) {
    if (area.Count(axis) == 1) area.Last(axis) += Count(axis) - 1;
    if (area.Count(axis) % Count(axis) != 0) return std::nullopt;
  }
  return area;
}

bool RangesAdjacent(const CellRange& a, const CellRange& b) {
  return std::ranges::any_of(kBothAxes, [&](Axis axis) {
    const Axis across = Across(axis);
    return a.First(across) == b.First(across) && a.Last(across) == b.Last(across) &&
           (a.First(axis) == b.Last(axis) + 1 || b.First(axis) == a.Last(axis) + 1);
  });
}

bool RangeEdgeContains(const CellRange& range, CellPosition at) {
  return std::ranges::any_of(kBothAxes, [&](Axis axis) {
    return at[axis] == range.First(axis) || at[axis] == range.Last(axis);
  });
}

// True when the insertion would push even the first line off the sheet: ten rows inserted above
// row 65530 would take it to 65540, past 65535.
bool VanishesOnInsert(const CellRange& range, const CellRange& block, Axis axis) {
  return range.First(axis) >= block.First(axis) &&
         range.First(axis) + block.Count(axis) > LastLine(axis);
}

bool VanishesOnDelete(const CellRange& range, const CellRange& block, Axis axis) {
  return block.ContainsLine(axis, range.First(axis)) && block.ContainsLine(axis, range.Last(axis));
}

bool AdjustRangeForInsert(CellRange& range, const CellRange& block, Axis axis) {
  const CellRange before = range;
  for (int* line : {&range.First(axis), &range.Last(axis)}) {
    // Each bound moves on its own, so an insertion inside the range widens it: three rows inserted
    // at 4 turn rows 2 to 5 into 2 to 8.
    if (*line >= block.First(axis)) *line = std::min(*line + block.Count(axis), LastLine(axis));
  }
  return range != before;
}

bool AdjustRangeForDelete(CellRange& range, const CellRange& block, Axis axis) {
  if (range.Last(axis) < block.First(axis) || VanishesOnDelete(range, block, axis)) return false;
  int& first = range.First(axis);
  int& last = range.Last(axis);
  // A bound inside the deleted block snaps to its edge. Deleting rows 3 to 6 turns rows 5 to 10
  // into 3 to 6; deleting 4 to 8 turns 2 to 5 into 2 to 3.
  if (first > block.First(axis)) first = std::max(first - block.Count(axis), block.First(axis));
  last = std::max(last - block.Count(axis), block.First(axis) - 1);
  return true;
}

bool AdjustSheetsForDelete(ReferenceArea& reference, int deleted_sheet) {
  int& first = reference.first_sheet;
  int& last = reference.last_sheet;
  if (first == deleted_sheet && last == deleted_sheet) return false;
  if (first > last) std::swap(first, last);
  // The comparisons differ on purpose. If the first sheet goes, its number passes to the next one,
  // but if the last goes, the span must end one earlier: sheets 1 to 3 become 1 to 2 either way.
  if (first > deleted_sheet) --first;
  if (last >= deleted_sheet) --last;
  return true;
}

}  // namespace qalt
