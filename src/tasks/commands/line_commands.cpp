// The task commands for the selected rows and columns. Those that have a result give the state of
// the first line before the call.
#include <algorithm>

#include "engine/edit/structure.h"
#include "engine/tools/auto_fit.h"
#include "model/foundation/numbers.h"
#include "tasks/commands/families.h"
#include "tasks/commands/support.h"

namespace qalt {
namespace {

// Larger sizes are errors. Up to these, one that is too large to store becomes the largest that is
// not.
constexpr int kMaxHeightArgument = 100'000;
constexpr int kMaxWidthArgument = 1'000'000;
constexpr int kMaxStoredWidth = INT16_MAX;

template <typename Change>
void ChangeSelectedLines(Axis axis, Change change) {
  const CellRange range = SelectedRange();
  for (int line = range.First(axis); line <= range.Last(axis); ++line) change(line);
  // Subtotals pass over the rows that a filter hides.
  axis == Axis::Rows ? RecalculateAndMarkModified() : MarkModified();
}

bool RowHide(std::optional<Logical> hide) {
  Sheet& sheet = ActiveSheet();
  const bool before = sheet.IsRowHidden(SelectedRange().first_row);
  if (hide) ChangeSelectedLines(Axis::Rows, [&](int row) { sheet.SetRowHidden(row, IsOn(*hide)); });
  return before;
}

bool ColHide(std::optional<Logical> hide) {
  ColumnInfoTable& columns = ActiveSheet().columns;
  const CellRange range = SelectedRange();
  const bool before = columns.IsHidden(range.first_column);
  if (hide) {
    columns.SetHidden(range.first_column, range.last_column, IsOn(*hide));
    MarkModified();
    SelectFromFirstToLast(range);
  }
  return before;
}

NumberResult RowHeight(std::optional<double> height) {
  Sheet& sheet = ActiveSheet();
  const int before = sheet.RowHeightPixels(SelectedRange().first_row);
  if (!height) return before;
  const int pixels = TruncateToInt(*height);
  if (pixels < 0 || pixels > kMaxHeightArgument) return ErrorValue::Val;
  ChangeSelectedLines(Axis::Rows, [&](int row) {
    sheet.GetOrCreateRow(row);  // A custom height is kept even where it equals the default.
    sheet.SetRowHeight(row, pixels * kTwipsPerPixel, /*custom=*/true);
  });
  return before;
}

NumberResult ColWidth(std::optional<double> width) {
  ColumnInfoTable& columns = ActiveSheet().columns;
  const CellRange range = SelectedRange();
  const int before = columns.Width(range.first_column);
  if (!width) return before;
  const int units = TruncateToInt(*width);
  if (units < 0 || units > kMaxWidthArgument) return ErrorValue::Val;
  columns.SetWidth(range.first_column, range.last_column, std::min(units, kMaxStoredWidth));
  MarkModified();
  return before;
}

void RowAutoFit() { ChangeSelectedLines(Axis::Rows, AutoFitRow); }
void ColAutoFit() { ChangeSelectedLines(Axis::Columns, AutoFitColumn); }

template <void (*kEdit)(const CellRange&, Axis)>
void MoveCells(Logical columns) {
  kEdit(SelectedRange(), IsOn(columns) ? Axis::Columns : Axis::Rows);
  RecalculateAndMarkModified();
}

}  // namespace

void InstallLineTaskCommands() {
  static constexpr HandlerRow kRows[] = {
      {Function::RowHide, TaskCommand<RowHide>},
      {Function::ColHide, TaskCommand<ColHide>},
      {Function::RowHeight, TaskCommand<RowHeight>},
      {Function::ColWidth, TaskCommand<ColWidth>},
      {Function::RowAutoFit, TaskCommand<RowAutoFit>},
      {Function::ColAutoFit, TaskCommand<ColAutoFit>},
      {Function::InsertCells, TaskCommand<MoveCells<InsertCells>>},
      {Function::DeleteCells, TaskCommand<MoveCells<DeleteCells>>},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
