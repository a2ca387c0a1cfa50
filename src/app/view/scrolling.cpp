// Choosing the first row and column of the scrolling pane.
#include <algorithm>

#include "app/application.h"
#include "app/view/view_pane.h"

namespace qalt {
namespace {

// A pane that starts right behind the frozen lines has not been scrolled at all.
int ScrollBarPosition(const AxisView& view, int line) {
  return view.frozen && line == view.last_frozen + 1 ? view.first_frozen : line;
}

}  // namespace

void Application::SetTopLeftCell(CellPosition at) {
  if (at.row > TopLeftCell().row && at.row + RowsPerPage(at.row) + 1 > kLastRow) --at.row;
  ScrollTo(at);
}

void Application::ScrollTo(CellPosition top_left) {
  PerAxis<AxisView>& view = ActiveSheet().view;
  if (top_left == CellPosition{view.rows.first_scrolling, view.columns.first_scrolling}) return;
  SyncHorizontalScrollBar(top_left.column);
  SyncVerticalScrollBar(top_left.row, /*force=*/false);
  for (const Axis axis : kBothAxes) view[axis].first_scrolling = top_left[axis];
  InvalidateView(Repaint::Scrolled);
}

void Application::ScrollCellIntoView(CellPosition at, Margin margin) {
  if (!workbook_shown_) return;
  // Under the redraw lock the sheet or its zoom may have changed since the last paint.
  if (redraw_lock_ > 0) LayoutView();
  ScrollTo({FirstLineToShow(Axis::Rows, at.row, margin),
            FirstLineToShow(Axis::Columns, at.column, margin)});
}

int Application::FirstLineToShow(Axis axis, int line, Margin margin) const {
  const AxisView& view = ActiveSheet().view[axis];
  const int present = FirstScrollingLine(view);
  const int page = LinesPerPage(axis, present);
  int first = std::min(line, std::max(present, line - page + (margin == Margin::Yes ? 2 : 1)));

  // The lines before the target may be larger than those of the present page.
  int room = Length(layout_.cells_area, axis) - FrozenLength(axis) -
             (margin == Margin::Yes ? LinePixels(axis, line) : 1);
  int fitting = line;
  while (fitting > first && (room -= LinePixels(axis, fitting - 1)) >= 0) --fitting;
  first = fitting;

  if (view.frozen) first = std::max(first, view.last_frozen + 1);
  while (first < LastLine(axis) && LinePixels(axis, first) == 0) ++first;
  return std::min(first, LastLine(axis));
}

void Application::SyncScrollBars() {
  SyncHorizontalScrollBar(TopLeftCell().column);
  SyncVerticalScrollBar(TopLeftCell().row, /*force=*/true);
}

void Application::SyncHorizontalScrollBar(int position) {
  if (task_running) return;
  ScrollBar& bar = scroll_bars_.columns;
  bar.position = std::min(ScrollBarPosition(ActiveSheet().view.columns, position), kLastColumn);
  bar.maximum = std::max(bar.maximum, bar.position);
}

void Application::SyncVerticalScrollBar(int position, bool force) {
  constexpr int kMostSlack = 100;
  constexpr int kGrowth = 50;
  if (task_running) return;
  ScrollBar& bar = scroll_bars_.rows;
  bar.position = ScrollBarPosition(ActiveSheet().view.rows, position);
  if (!force && bar.maximum >= bar.position && bar.maximum <= bar.position + kMostSlack) return;

  const int last_used = ActiveSheet().LastUsedRow();
  const int needed = std::max(last_used, bar.position);
  if (bar.maximum < needed) {
    bar.maximum = std::min(std::max(last_used, bar.position + kGrowth), kLastRow);
  } else {
    bar.maximum = std::min(bar.maximum, needed + kMostSlack);
  }
}

}  // namespace qalt
