// Visits what a sheet stores within a range, at a cost that follows what is stored.
#pragma once

#include <algorithm>
#include <vector>

#include "model/sheet.h"

namespace qalt {

// Calls visit(row, record). It may change the record, and add or remove cells of that row.
template <typename SheetType, typename Visit>
void ForEachStoredRow(SheetType& sheet, const CellRange& range, Visit visit) {
  const int last = std::min(range.last_row, sheet.LastRowIndex());
  for (int row = range.first_row; row <= last; ++row) {
    if (auto* record = sheet.RowAt(row)) visit(row, *record);
  }
}

// Whether the cell differs from a missing one. Unlike CellHasContent, format 0 counts.
inline bool IsCellSet(const Cell& cell) { return !cell.value.IsEmpty() || cell.format >= 0; }

// Calls visit(position, cell) for each cell that is set, row by row. It may change the cell.
template <typename SheetType, typename Visit>
void ForEachStoredCell(SheetType& sheet, const CellRange& range, Visit visit) {
  ForEachStoredRow(sheet, range, [&](int row, auto& record) {
    const int first = std::max<int>(range.first_column, record.first_column);
    const int last = std::min(range.last_column, record.cells.size() - 1);
    for (int column = first; column <= last; ++column) {
      if (IsCellSet(record.cells[column])) visit(CellPosition{row, column}, record.cells[column]);
    }
  });
}

inline bool HasFormula(const Sheet& sheet, const CellRange& range) {
  bool found = false;
  ForEachStoredCell(sheet, range, [&](CellPosition, const Cell& cell) {
    found = found || cell.value.IsFormula();
  });
  return found;
}

// The columns of the range that have a format of their own.
inline std::vector<int> FormattedColumns(const Sheet& sheet, const CellRange& range) {
  std::vector<int> formatted;
  const int last = std::min(range.last_column, sheet.columns.size() - 1);
  for (int column = range.first_column; column <= last; ++column) {
    if (sheet.columns.Style(column) != 0) formatted.push_back(column);
  }
  return formatted;
}

// What a row has besides its cells.
struct RowRecord {
  // That of a missing row.
  static RowRecord Default(const Sheet& sheet) { return {sheet.default_row_height}; }
  static RowRecord Of(const Sheet& sheet, int row) {
    const SheetRow* stored = sheet.RowAt(row);
    if (!stored) return Default(sheet);
    RowRecord record{sheet.RowHeightTwips(row), stored->flags, stored->format};
    SheetRow::kFormatted.Set(record.flags, false);  // Only files use it.
    return record;
  }

  // Creates the row only if the record says something.
  void StoreIn(Sheet& sheet, int row) const {
    SheetRow* stored = *this == Default(sheet) ? sheet.RowAt(row) : sheet.GetOrCreateRow(row);
    if (!stored) return;
    stored->height = static_cast<uint16_t>(height);
    stored->flags = static_cast<uint16_t>(flags);
    stored->format = static_cast<int16_t>(format);
  }

  bool operator==(const RowRecord&) const = default;

  int height = 0;
  int flags = 0;
  int format = 0;
};

}  // namespace qalt
