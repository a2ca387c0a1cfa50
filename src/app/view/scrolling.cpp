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
  if (view.frozen) first = std::max(first, view.last_frozen + 1);
  // That page is the present one. Larger lines before the target, or frozen lines that another
  // first line cuts short less, may still leave the target out of view.
  while (first < line && !ShowsLine(axis, line, first, margin)) ++first;
  while (first < LastLine(axis) && LinePixels(axis, first) == 0) ++first;
  return std::min(first, LastLine(axis));
}

bool Application::ShowsLine(Axis axis, int line, int first, Margin margin) const {
  const int room = Length(layout_.cells_area, axis) - FrozenLength(axis, first);
  const int pixels = LinePixels(axis, line);
  const int wanted = margin == Margin::Yes ? pixels : std::min(pixels, kLeastShownPixels);
  return room - LengthOfLines(axis, first, line, room) >= wanted;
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
