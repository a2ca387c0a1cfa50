/*
 * Stores the sheet sparsely and reads it as if it were full. Setters create no row or cell for
 * what a missing one shows anyway, and a cell without a style falls back to its row's, then its
 * column's. Writes of cells go through GetOrCreateCell, which gets its row from GetOrCreateRow.
 * SetCell takes over a new value and lists its formula for recalculation, while StoreCell places
 * values that the sheet already owns.
 */
#include "model/sheet.h"

#include "model/foundation/numbers.h"
#include "model/recalc_list.h"
#include "model/workbook.h"

namespace qalt {
namespace {

int WidthInPixels(int width) {
  constexpr double kGridlineAndRounding = 1.5;
  // Widths below 1 skip the added constant, so a hidden column takes no pixels. At 7 pixels a
  // digit, a width of ten digits gives 70 + 1.5, cut to 71.
  return width < 1 ? 0 : TruncateToInt(width * DigitWidthFactor() + kGridlineAndRounding);
}

int OutlineDepth(const Sheet& sheet, Axis axis, int line_count) {
  int highest = 0;
  for (int line = 0; line < line_count; ++line) {
    highest = std::max(highest, sheet.OutlineLevel(axis, line));
  }
  return highest == 0 ? 0 : highest + 1;
}

}  // namespace

double& DigitWidthFactor() {
  constexpr double kUsualDigitWidth = 7;
  // One factor serves all sheets, and assigning through the reference changes every column's width
  // in pixels at once.
  static double factor = kUsualDigitWidth / kWidthUnitsPerDigit;
  return factor;
}

SheetRow* Sheet::GetOrCreateRow(int row) {
  if (!HasRow(row) && row >= 0 && row <= kLastRow) {
    // The table holds pointers, so growing it leaves SheetRow pointers taken earlier valid.
    rows.SetAtGrow(row, TryMakeUnique<SheetRow>(default_row_height));
  }
  return RowAt(row);
}

int Sheet::NextStoredRow(int row) const {
  for (++row; row < rows.size(); ++row) {
    if (HasRow(row)) return row;
  }
  return kRowCount;
}

int Sheet::PrevStoredRow(int row) const {
  // Clamping lets callers pass kRowCount to start from the last row.
  for (row = std::min(row, rows.size()) - 1; row >= 0; --row) {
    if (HasRow(row)) return row;
  }
  return -1;
}

void Sheet::SetRowHeight(int row, int twips, bool custom) {
  // A missing row has the default height already, so no record is created for it.
  if (SheetRow* record = twips == default_row_height ? RowAt(row) : GetOrCreateRow(row)) {
    record->height = static_cast<uint16_t>(std::clamp(twips, 0, kMaxRowHeight));
    record->SetCustomHeight(custom);
  }
}

void Sheet::SetRowHidden(int row, bool hidden) {
  // Only hiding needs a record, as a missing row is visible.
  if (SheetRow* record = hidden ? GetOrCreateRow(row) : RowAt(row)) record->SetHidden(hidden);
}

int Sheet::ColumnWidthPixels(int column) const { return WidthInPixels(columns.Width(column)); }

int Sheet::VisibleColumnWidthPixels(int column) const {
  return WidthInPixels(columns.VisibleWidth(column));
}

void Sheet::SetRowOutlineLevel(int row, int level) {
  if (SheetRow* record = level > 0 ? GetOrCreateRow(row) : RowAt(row)) {
    SheetRow::kOutlineLevel.Set(record->flags, std::clamp(level, 0, kMaxOutlineLevel));
  }
}

int Sheet::RowOutlineDepth() const { return OutlineDepth(*this, Axis::Rows, rows.size()); }
int Sheet::ColumnOutlineDepth() const { return OutlineDepth(*this, Axis::Columns, columns.size()); }

Cell Sheet::GetCellWithEffectiveStyle(CellPosition at) const {
  Cell cell = GetCell(at);
  // Format 0 counts as no style here but not in GetCellValueAndStyle: in a row of style 5, a cell
  // with format 0 gives 5 here and 0 there.
  if (cell.format <= 0) cell.format = InheritedStyleIndex(at);
  return cell;
}

int Sheet::OwnStyleToShow(CellPosition at, int style) const {
  // A stored 0 would let the inherited style through, so a twin of the default style stands in for
  // it.
  return style == 0 && InheritedStyleIndex(at) > 0 ? CurrentWorkbook().TwinOfDefaultStyle() : style;
}

Cell Sheet::GetCellValueAndStyle(CellPosition at) const {
  const Cell cell = GetCell(at);
  return {cell.value.Result(), cell.format >= 0 ? cell.format : InheritedStyleIndex(at)};
}

const CellFormat& Sheet::EffectiveFormat(CellPosition at) const {
  return CurrentWorkbook().cell_formats[EffectiveStyleIndex(at)];
}

int Sheet::LastUsedRow(std::optional<int> column) const {
  // Formats do not count, so a row that is stored just for its style or height is passed over.
  for (int row = PrevStoredRow(kRowCount); row >= 0; row = PrevStoredRow(row)) {
    if (column ? HasValue({row, *column}) : RowHasValues(row)) return row;
  }
  return -1;
}

int Sheet::LastValueColumn() const {
  int last = -1;
  for (int row = 0; row < rows.size(); ++row) last = std::max(last, LastValueColumnInRow(row));
  return last;
}

int Sheet::LastValueColumnInRow(int row) const {
  return HasRow(row) ? RowAt(row)->PrevValueColumn(kColumnCount) : -1;
}

int Sheet::LastUsedColumnInRow(int row) const {
  return HasRow(row) ? RowAt(row)->PrevUsedColumn(kColumnCount) : -1;
}

Cell* Sheet::GetOrCreateCell(CellPosition at) {
  SheetRow* row = at.IsOnSheet() ? GetOrCreateRow(at.row) : nullptr;
  if (!row) return nullptr;
  // Must be worked out before the row grows, since afterwards `cells` is no longer empty.
  const bool is_first = row->cells.empty() || at.column < row->first_column;
  // Rows are mostly as long as their neighbours, so this saves both growing and idle slots.
  if (row->cells.empty() && at.column < RowCellCount(at.row - 1)) {
    // With 10 and 8 cells in the two rows above, this reserves 8. It is just a hint: column 9
    // still grows the row to 10 below.
    row->cells.Reserve(std::min(RowCellCount(at.row - 1), RowCellCount(at.row - 2)));
  }
  if (at.column >= row->cells.size() && !row->cells.SetSize(at.column + 1)) return nullptr;
  // Set after growing has succeeded, so a failure leaves the row's first column as it was.
  if (is_first) row->first_column = static_cast<int16_t>(at.column);
  return &row->cells[at.column];
}

void Sheet::SetCell(CellPosition at, OwnedValue value, int format) {
  if (ErrorStatus::IsOutOfMemory()) return;
  if (value->IsEmpty() && format == kNoFormat && !CellAt(at)) return;
  Cell* cell = GetOrCreateCell(at);
  if (!cell) return;
  // Releases the old value, which the assignment would otherwise overwrite and leak, and takes an
  // old formula off the recalculation list.
  cell->value.Clear();
  *cell = {value.Release(), format};
  if (cell->value.IsFormula()) {
    cell->value.formula()->origin = OriginOf(at);
    CurrentRecalcList().Append(*cell->value.formula());
  }
}

void Sheet::StoreCell(CellPosition at, const Cell& cell) {
  // Growing the row may move the cell that was passed.
  const Cell stored = cell;
  if (stored.value.IsEmpty() && stored.format == kNoFormat && !CellAt(at)) return;
  Cell* slot = GetOrCreateCell(at);
  if (!slot) return;
  *slot = stored;
  // The formula is listed already, so it is not appended again. A new origin changes what it
  // reads, which makes the order of evaluation stale.
  if (stored.value.IsFormula() && stored.value.formula()->origin != OriginOf(at)) {
    stored.value.formula()->origin = OriginOf(at);
    CurrentRecalcList().MarkDirty();
  }
}

void Sheet::SetCellStyleIndex(CellPosition at, int format) {
  // Compares with the style that shows, so one that the row or column already supplies is not
  // stored. The value goes back into its own slot, so its ownership does not change.
  if (EffectiveStyleIndex(at) != format) StoreCell(at, {GetCell(at).value, format});
}

}  // namespace qalt
