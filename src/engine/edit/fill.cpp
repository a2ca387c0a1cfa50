/*
 * Continues the first cell of each row or column in the active sheet's selection over the rest of
 * that line, by copying it, by walking on through a custom list or by stepping a series. Both
 * entry points share ForEachFillLine, which splits a line into its first cell and the rest, and
 * WalkLine, which visits the rest until its callback returns false. Both loops also end when
 * memory runs out, so a fill can stop part way.
 */
#include "engine/edit/fill.h"

#include "model/operations/custom_lists.h"
#include "model/operations/stored_cells.h"
#include "model/user_interface.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// Calls fill(first cell, rest) for each row or column of the selection that has more cells.
template <typename Fill>
void ForEachFillLine(const Sheet& sheet, Axis axis, Fill fill) {
  const CellRange selection = sheet.selection.range;
  const Axis across = Across(axis);
  // With one cell along the axis, the rest would start past the end of the selection.
  if (selection.Count(axis) == 1) return;
  for (int line = selection.First(across); line <= selection.Last(across); ++line) {
    if (ErrorStatus::IsOutOfMemory()) return;
    const CellPosition first = CellPosition::On(axis, selection.First(axis), line);
    fill(sheet.GetCellWithEffectiveStyle(first),
         CellRange::Between(CellPosition::On(axis, selection.First(axis) + 1, line),
                            CellPosition::On(axis, selection.Last(axis), line)));
  }
}

// Visits the cells of one line for as long as `visit` returns true.
template <typename Visit>
void WalkLine(const CellRange& line, Axis axis, Visit visit) {
  for (CellPosition at = line.first(); at[axis] <= line.Last(axis); ++at[axis]) {
    if (ErrorStatus::IsOutOfMemory() || !visit(at)) return;
  }
}

// Rows that are not stored show the columns' formats, so mostly a blank need not visit them.
CellRange PartThatBlankChanges(const Sheet& sheet, CellRange line, int style,
                               const std::vector<int>& formatted_columns) {
  if (line.width() == 1) {
    // A line one column wide takes this branch even in a fill to the right that has a single cell
    // left.
    if (sheet.columns.Style(line.first_column) != style) return line;
    line.last_row = std::min(line.last_row, sheet.LastRowIndex());
  } else if (style == sheet.RowStyle(line.first_row) && (style != 0 || formatted_columns.empty())) {
    // A row without cells gives -1 here, which the caller filters out with IsOnSheet.
    line.last_column = std::min(line.last_column, sheet.RowCellCount(line.first_row) - 1);
  }
  return line;
}

std::optional<CustomListCursor> ListAfter(const CellValue& value) {
  if (!value.IsText()) return std::nullopt;
  std::optional<CustomListCursor> cursor = FindInCustomLists(Ui().CustomLists(), value.GetString());
  // The extra step passes the found item itself, so that after "Mon" the first filled cell gets
  // "Tue".
  if (cursor) NextCustomListItem(*cursor);
  return cursor;
}

}  // namespace

void FillSelection(FillDirection direction, ContinueLists continue_lists) {
  Sheet& sheet = ActiveSheet();
  const Axis axis = AxisOf(direction);
  const bool down_whole_columns = axis == Axis::Rows && sheet.selection.range.IsWholeColumns();
  const std::vector<int> formatted_columns = FormattedColumns(sheet, sheet.selection.range);

  ForEachFillLine(sheet, axis, [&](const Cell& first, CellRange rest) {
    if (first.value.IsEmpty()) {
      // This must come before PartThatBlankChanges, which then finds the column's style equal and
      // cuts the walk at the last stored row.
      if (down_whole_columns && sheet.columns.Style(rest.first_column) != first.format) {
        sheet.columns.SetStyle(rest.first_column, rest.first_column, first.format);
      }
      rest = PartThatBlankChanges(sheet, rest, first.format, formatted_columns);
      if (!rest.IsOnSheet()) return;
    }
    std::optional<CustomListCursor> list;
    if (continue_lists == ContinueLists::Yes) list = ListAfter(first.value);
    WalkLine(rest, axis, [&](CellPosition at) {
      if (list) {
        sheet.SetCell(at, OwnedValue::Text(NextCustomListItem(*list)), first.format);
      } else {
        sheet.SetCellToCopy(at, first);
      }
      return true;
    });
  });
}

void FillSelectionWithSeries(const SeriesSettings& settings) {
  Sheet& sheet = ActiveSheet();
  const Axis axis = AxisOf(settings.direction);
  ForEachFillLine(sheet, axis, [&](const Cell& first, const CellRange& rest) {
    // A formula starts the series with its result.
    SeriesProgress progress(first.value.Result());
    WalkLine(rest, axis, [&](CellPosition at) {
      const bool goes_on = StepSeriesValue(settings, progress);
      if (goes_on) {
        sheet.SetCell(at, progress.value, first.format);
      } else {
        // From 1 by steps of 2 to a stop of 5, the line gets 3 and 5, and the cell that would get
        // 7 is cleared.
        sheet.ClearContents(CellRange::Of(at));
      }
      return goes_on;
    });
  });
}

}  // namespace qalt
