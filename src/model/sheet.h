// One sheet of the workbook: its rows of cells, and everything that is kept with them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/formats/format_mask.h"
#include "model/grid/cell_source.h"
#include "model/grid/column_info.h"
#include "model/grid/range_list.h"
#include "model/grid/selection.h"
#include "model/grid/sheet_row.h"
#include "model/grid/sheet_settings.h"
#include "model/rules/auto_filter.h"
#include "model/rules/validation.h"

namespace qalt {

// Pixels for each unit of column width. The painter sets it whenever it measures the default font.
double& DigitWidthFactor();

// Reading outside the sheet finds nothing, and writing there does nothing. A "style" is an index
// into the workbook's cell formats. Searches for a row or column give -1 when they find none.
class Sheet final : public CellSource {
 public:
  // ---- Rows

  const SheetRow* RowAt(int row) const { return rows.HasIndex(row) ? rows[row].get() : nullptr; }
  SheetRow* RowAt(int row) { return rows.HasIndex(row) ? rows[row].get() : nullptr; }
  bool HasRow(int row) const { return RowAt(row); }
  // Null when memory runs out.
  SheetRow* GetOrCreateRow(int row);
  // The last slot of the row table, which may be empty; 0 when there is none.
  int LastRowIndex() const { return std::max(rows.size() - 1, 0); }
  // kRowCount when no row is stored after it.
  int NextStoredRow(int row) const;
  int PrevStoredRow(int row) const;
  int RowCellCount(int row) const { return HasRow(row) ? RowAt(row)->cells.size() : 0; }
  int RowFirstColumn(int row) const { return HasRow(row) ? RowAt(row)->first_column : -1; }
  int RowStyle(int row) const { return HasRow(row) ? RowAt(row)->format : 0; }

  int RowHeightTwips(int row) const {
    return HasRow(row) ? RowAt(row)->height & kMaxRowHeight : default_row_height;
  }
  int RowHeightPixels(int row) const { return RowHeightTwips(row) / kTwipsPerPixel; }
  int VisibleRowHeightTwips(int row) const { return IsRowHidden(row) ? 0 : RowHeightTwips(row); }
  int VisibleRowHeightPixels(int row) const { return VisibleRowHeightTwips(row) / kTwipsPerPixel; }
  bool IsRowHidden(int row) const { return HasRow(row) && RowAt(row)->hidden(); }
  bool IsRowHeightCustom(int row) const { return HasRow(row) && RowAt(row)->custom_height(); }
  void SetRowHeight(int row, int twips, bool custom);
  void SetRowHidden(int row, bool hidden);
  // Removes the records that say nothing, such as an undone edit leaves behind. Whatever treats a
  // stored row unlike a missing one calls this first, so that Redo repeats it exactly.
  void DropBlankRows(int first, int last);
  // Rows that hold something keep their heights.
  void SetDefaultRowHeight(int twips, bool custom);

  // ---- Columns, and lines of either axis

  int ColumnWidthPixels(int column) const;
  int VisibleColumnWidthPixels(int column) const;
  bool IsLineHidden(Axis axis, int line) const {
    return axis == Axis::Rows ? IsRowHidden(line) : columns.IsHidden(line);
  }
  int VisibleLinePixels(Axis axis, int line) const {
    return axis == Axis::Rows ? VisibleRowHeightPixels(line) : VisibleColumnWidthPixels(line);
  }

  int RowOutlineLevel(int row) const { return HasRow(row) ? RowAt(row)->outline_level() : 0; }
  int ColumnOutlineLevel(int column) const { return columns.OutlineLevel(column); }
  int OutlineLevel(Axis axis, int line) const {
    return axis == Axis::Rows ? RowOutlineLevel(line) : ColumnOutlineLevel(line);
  }
  void SetRowOutlineLevel(int row, int level);
  // The highest level plus 1, or 0 when nothing is grouped.
  int RowOutlineDepth() const;
  int ColumnOutlineDepth() const;
  void UpdateOutlineDepth() { outline_depth = {RowOutlineDepth(), ColumnOutlineDepth()}; }

  // ---- Reading cells. What these return is borrowed, and valid until the row changes.

  const Cell* CellAt(CellPosition at) const {
    const SheetRow* row = RowAt(at.row);
    return row ? row->CellAt(at.column) : nullptr;
  }
  Cell GetCell(CellPosition at) const {
    const Cell* cell = CellAt(at);
    return cell ? *cell : Cell{};
  }
  // The value, or a formula's result; null where there is no cell.
  const CellValue* FindValue(CellPosition at) const {
    const Cell* cell = CellAt(at);
    return cell ? &cell->value.Result() : nullptr;
  }
  CellValue GetCellValue(CellPosition at) const override {
    const CellValue* value = FindValue(at);
    return value ? *value : CellValue{};
  }
  ValueKind GetValueType(CellPosition at) const { return GetCellValue(at).kind; }
  bool HasValue(CellPosition at) const { return !GetCell(at).value.IsEmpty(); }
  bool IsUsed(CellPosition at) const { return CellHasContent(GetCell(at)); }

  // The style that shows where a cell has none: the row's, else the column's.
  int InheritedStyleIndex(CellPosition at) const {
    const int row_style = RowStyle(at.row);
    return row_style > 0 ? row_style : columns.Style(at.column);
  }
  // The style that applies for drawing and formatting: the cell's own only when above 0.
  int EffectiveStyleIndex(CellPosition at) const { return GetCellWithEffectiveStyle(at).format; }
  Cell GetCellWithEffectiveStyle(CellPosition at) const;
  // What the cell must hold to show the style. That is the style itself, except that 0 would let
  // a row's or a column's through.
  int OwnStyleToShow(CellPosition at, int style) const;
  // The value or result, with a style for which a cell's own 0 counts too.
  Cell GetCellValueAndStyle(CellPosition at) const;
  // Defined in engine/.
  std::u16string GetCellText(CellPosition at) const override;

  int LastUsedRow(std::optional<int> column = std::nullopt) const override;
  int LastValueColumn() const;
  int LastValueColumnInRow(int row) const;
  int LastUsedColumnInRow(int row) const;
  bool RowHasValues(int row) const { return LastValueColumnInRow(row) >= 0; }

  CellOrigin OriginOf(CellPosition at) const { return CellOrigin::At(at, index); }

  // ---- Writing cells. A stored formula stands at its new cell, in the recalculation list.

  // Takes over the value, also when it cannot be stored, and releases the old one.
  void SetCell(CellPosition at, OwnedValue value, int format);
  // Writes the bytes alone, for a value that stays on this sheet: nothing is released.
  void StoreCell(CellPosition at, const Cell& cell);
  void SetCellStyleIndex(CellPosition at, int format);
  // Null when memory runs out.
  Cell* GetOrCreateCell(CellPosition at);
  // Stores a copy of a borrowed cell. A blank that the place shows anyway takes no memory. A
  // formula's references are relocated as for a copy of one written for `written_for`, by default
  // the cell where the source stands.
  void SetCellToCopy(CellPosition at, const Cell& source,
                     std::optional<CellPosition> written_for = std::nullopt);

  // ---- Formats of ranges

  // Merges the named attributes into every format that shows in the range.
  void ApplyFormatToRange(const CellRange& range, const PartialFormat& change);
  void ApplyFormatToSelection(const PartialFormat& change) {
    ApplyFormatToRange(selection.range, change);
  }
  // The format of the cell, with the masks naming what is the same all over the range.
  PartialFormat GetRangeFormat(CellPosition at, const CellRange& range) const;
  // Turns off the flags for whatever differs from `common` somewhere in the range.
  void CollectRangeFormat(const CellRange& range, PartialFormat& common) const;
  PartialFormat GetSelectionFormat() const {
    return GetRangeFormat(selection.active_cell, selection.range);
  }
  bool SelectionIsBold() const;
  bool SelectionIsItalic() const;
  bool SelectionIsUnderlined() const;
  bool SelectionHasAlignment(HorizontalAlign alignment) const;

  const CellFormat& EffectiveFormat(CellPosition at) const;
  bool IsCellLocked(CellPosition at) const { return EffectiveFormat(at).locked(); }
  bool IsFormulaHidden(CellPosition at) const { return EffectiveFormat(at).formula_hidden(); }
  int GetCellLeftBorderStyle(CellPosition at) const {
    return EffectiveFormat(at).border_style(Edge::Left);
  }
  int GetCellRightBorderStyle(CellPosition at) const {
    return EffectiveFormat(at).border_style(Edge::Right);
  }
  int GetCellTopBorderStyle(CellPosition at) const {
    return EffectiveFormat(at).border_style(Edge::Top);
  }
  int GetCellBottomBorderStyle(CellPosition at) const {
    return EffectiveFormat(at).border_style(Edge::Bottom);
  }

  // ---- Clearing, sorting and tiling

  // Removes cells, merged areas, rules and the records of whole rows and columns.
  void EraseRange(const CellRange& range);
  // Erases, and keeps row and column formats from showing through.
  void ClearAll(const CellRange& range);
  void ClearFormats(const CellRange& range);
  void ClearContents(const CellRange& range);
  void ResetRowColumnFormats(const CellRange& range);

  // Negative, zero or positive, such that empty cells end up last in either direction.
  int CompareCellsForSort(CellPosition a, CellPosition b, bool ascending) const;
  // Whether line `a` of the selection belongs after line `b`.
  bool SortOutOfOrder(int a, int b) const;
  void SwapCells(CellPosition a, CellPosition b);
  void SwapRowsInRange(const CellRange& range, int a, int b);
  void SwapColumnsInRange(const CellRange& range, int a, int b);
  // Sorts by CurrentSortSettings().
  void SortSelection();

  // Repeats the block, which lies at the destination's first cell, over all of the destination.
  // Its formulas are still as written for the cells from `written_for` on, where it was copied
  // from; each repeat, the block itself last, is relocated from there.
  void PasteTiled(const CellRange& source, const CellRange& destination, CellPosition written_for);
  // Relocates the formulas of a block that stands where it is now, as copies of those written for
  // the cells from `written_for` on.
  void RelocateCopiedBlock(const CellRange& block, CellPosition written_for);

  // The area keeps its first value, in its first cell, and the cell it came from when that was
  // another. A single cell is not merged. Leaves formulas as they are: see
  // engine/edit/structure.h.
  std::optional<CellPosition> MergeArea(const CellRange& area);

  // Move the cells, records, merged areas and rules for the lines of `block`, but leave formulas
  // as they are: see engine/edit/structure.h. False, with nothing moved, when memory runs out.
  bool InsertLines(const CellRange& block, Axis axis);
  void DeleteLines(const CellRange& block, Axis axis);

  // ---- Blocks of filled cells

  // The row or column where a jump stops: the end of this run of values or the start of the next.
  int NextBoundaryDown(CellPosition from) const;
  int NextBoundaryUp(CellPosition from) const;
  int NextBoundaryRight(CellPosition from) const;
  int NextBoundaryLeft(CellPosition from) const;
  // The block of data around the cell; nothing when its row holds no value.
  std::optional<CellRange> GetCurrentRegion(CellPosition at) const;

  // ---- Auto-fit and auto filter, defined in engine/

  int ComputeBestRowHeight(int row, platform::TextMeasurer& measurer) const;       // Twips.
  int ComputeBestColumnWidth(int column, platform::TextMeasurer& measurer) const;  // Pixels.
  int DefaultRowHeightFromFonts() const;                                           // Twips.

  // Shows every data row, hides those that fail a criterion, and recalculates.
  void ApplyAutoFilter();
  void ApplyColumnCriterion(int column);
  void RemoveAutoFilter();

  // ---- Data

  GrowArray<std::unique_ptr<SheetRow>> rows;  // By row; null where a row holds nothing.
  ColumnInfoTable columns;
  int default_row_height = kDefaultRowHeight;
  bool default_row_height_is_custom = false;
  PerAxis<int> outline_depth;

  RangeList merged_areas;
  ValidationList validations;
  AutoFilter auto_filter;
  PageSetup page_setup;
  bool is_protected = false;
  Visibility visibility = Visibility::Visible;

  Selection selection;
  Selection previous_selection;  // At the last paint.
  PerAxis<AxisView> view;
  Repaint repaint = Repaint::None;
  int zoom = kNormalZoom;
  int zoom_to_restore = kNormalZoom;  // When full screen ends.
  bool show_gridlines = true;
  bool show_headers = true;
  bool show_zero_values = true;
  bool tab_selected = false;
};

}  // namespace qalt
