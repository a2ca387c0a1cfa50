/*
 * Reads a range of cells into a list of positions and displayed texts, going down each column in
 * turn and leaving out cells that display nothing.
 */
#include "tasks/range_items.h"

#include <algorithm>

#include "model/workbook.h"

namespace qalt {

std::vector<RangeItem> ItemsOfRange(const ReferenceArea& reference) {
  std::vector<RangeItem> items;
  const CellSource* sheet = CurrentWorkbook().GetBookSheet(reference.book, reference.first_sheet);
  if (!sheet) return items;

  const CellRange range = reference.range.Normalized();
  // Stopping at the last used row keeps a reference to whole columns from walking through all
  // their empty rows.
  const int last_row = std::min<int>(range.last_row, sheet->LastUsedRow(std::nullopt));
  for (int column = range.first_column; column <= range.last_column; ++column) {
    for (int row = range.first_row; row <= last_row; ++row) {
      const CellPosition at{.row = row, .column = column};
      std::u16string text = sheet->GetCellText(at);
      if (text.empty()) continue;
      // A full vector is about to grow, so room for twice its items is asked for first: 8 items
      // ask for 16 slots. When memory is short the caller gets an empty list, not a part.
      const size_t slots = items.size() == items.capacity() ? 2 * items.size() : 0;
      if (!HasMemoryFor(slots * sizeof(RangeItem) + text.size() * sizeof(char16_t))) return {};
      items.push_back({at, std::move(text)});
    }
  }
  return items;
}

}  // namespace qalt
