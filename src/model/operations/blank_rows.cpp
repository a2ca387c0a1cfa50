// Keeps a sheet from holding records and cells that say nothing.
#include <algorithm>

#include "model/code/relocation.h"
#include "model/operations/stored_cells.h"

namespace qalt {

// A row goes when none of its cells is set and its record equals the default. Only its slot is
// emptied, so later rows keep their index.
void Sheet::DropBlankRows(int first, int last) {
  ForEachStoredRow(*this, CellRange::WholeLines(Axis::Rows, first, last),
                   [&](int row, const SheetRow& stored) {
                     if (std::none_of(stored.cells.begin(), stored.cells.end(), IsCellSet) &&
                         RowRecord::Of(*this, row) == RowRecord::Default(*this)) {
                       rows[row].reset();
                     }
                   });
}

// The blank rows must go while the old default still holds, since DropBlankRows compares each
// record with it.
void Sheet::SetDefaultRowHeight(int twips, bool custom) {
  DropBlankRows(0, kLastRow);
  default_row_height = twips;
  default_row_height_is_custom = custom;
}

void Sheet::SetCellToCopy(CellPosition at, const Cell& source,
                          std::optional<CellPosition> written_for) {
  // An empty cell that would look the same through its row or column is stored without a format.
  const bool shows_anyway = source.value.IsEmpty() && source.format == InheritedStyleIndex(at);
  // Without a given position, the formula counts as written for its own origin.
  if (source.value.IsFormula() && !written_for) {
    written_for = source.value.formula()->origin.position();
  }
  SetCell(at, source.value, shows_anyway ? kNoFormat : OwnStyleToShow(at, source.format));
  const Cell* copy = CellAt(at);
  if (copy && copy->value.IsFormula()) RelocateCopiedFormula(*copy->value.formula(), *written_for);
}

}  // namespace qalt
