// The layout of the view, and the way from rows and columns to pixels.
#include <algorithm>

#include "app/application.h"
#include "app/paint/outline_bars.h"
#include "app/view/view_pane.h"

namespace qalt {
namespace {

constexpr platform::Size kCornerBox{26, 14};
constexpr int kOutlineBarPadding = 2;

}  // namespace

// Cuts the client area up from the outside in: formula bar, outline bars, headers, and what is
// left for the cells. Each step moves the edges of the work rectangle, so the order decides what
// lies outside what.
void Application::LayoutView() {
  platform::Rect work = window_->ClientRect();
  // The view's top edge, with any line along it, lies just under the title bar.
  --work.top;
  // Parts that are not shown stay empty rectangles, which the painting code can test for.
  layout_ = {};
  if (settings.show_formula_bar) {
    layout_.formula_bar = {work.left, work.top, work.right, work.top + FormulaBarHeight()};
    editor.Move(layout_.formula_bar);
    work.top = layout_.formula_bar.bottom;
  }
  layout_.view_area = work;

  for (const Axis axis : kBothAxes) {
    const int depth = ActiveSheet().outline_depth[axis];
    if (depth == 0) continue;
    // The levels of the rows stand side by side, so their bar takes width from the left, and that
    // of the columns takes height from the top.
    const Axis across = Across(axis);
    const int edge = Start(work, across);
    // Three levels at normal zoom take 3 * 10 + 2 = 32 pixels. The padding does not grow with the
    // zoom.
    Start(work, across) += ScaleWidthByZoom(depth * kOutlineButtonSize) + kOutlineBarPadding;
    layout_.outline_bar[axis] = WithSpan(layout_.view_area, across, edge, Start(work, across));
  }
  // Without headers the cells fill the whole work area, so this is already the result.
  layout_.work_area = layout_.cells_area = work;

  if (!ShowsHeaders()) return;
  const platform::Rect corner{work.left, work.top, work.left + ScaleWidthByZoom(kCornerBox.width),
                              work.top + ScaleHeightByZoom(kCornerBox.height)};
  layout_.corner_box = corner;
  layout_.header_strip.columns = {corner.right, corner.top, work.right, corner.bottom};
  layout_.header_strip.rows = {corner.left, corner.bottom, corner.right, work.bottom};
  layout_.cells_area = {corner.right, corner.bottom, work.right, work.bottom};
}

int Application::LinePixels(Axis axis, int line) const {
  return ScaleWidthByZoom(ActiveSheet().VisibleLinePixels(axis, line));
}

// Stops once the sum is past the limit, so that a far line does not cost a walk over the whole
// sheet. The result can exceed the limit: lines of 20 with a limit of 50 give 60. It is 0 when
// first is not before end.
int Application::LengthOfLines(Axis axis, int first, int end, int limit) const {
  end = std::min(end, LineCount(axis));
  int length = 0;
  for (int line = first; line < end && length <= limit; ++line) length += LinePixels(axis, line);
  return length;
}

int Application::FrozenLength(Axis axis) const {
  return FrozenLength(axis, FirstScrollingLine(ActiveSheet().view[axis]));
}

int Application::FrozenLength(Axis axis, int first_scrolling) const {
  const AxisView& view = ActiveSheet().view[axis];
  if (!view.frozen) return 0;
  // The frozen lines are cut short where they would leave the moving ones no room, and with them
  // an active cell there; but they reach as far as an active cell among them.
  const int length = Length(layout_.cells_area, axis);
  // Leaves room for one whole scrolling line. In an area of 300 with such a line of 20, frozen
  // lines get at most 280.
  int room = length - LinePixels(axis, first_scrolling);
  const int active = ActiveSheet().selection.active_cell[axis];
  if (active >= view.first_frozen && active <= view.last_frozen) {
    // If the active cell is the eighth frozen line of 40 each, it needs 320, so the room grows
    // from 280 to the full 300.
    room = std::max(room, std::min(LengthOfLines(axis, view.first_frozen, active + 1), length));
  }
  // The room is negative when the scrolling line is longer than the area; the upper bound must not
  // fall below the lower one.
  return std::clamp(LengthOfLines(axis, view.first_frozen, view.last_frozen + 1, room), 0,
                    std::max(room, 0));
}

// Exact for lines in or near the view. Farther out the sum stops early, and the result only says
// that the line is beyond the edge, which is enough for clipping.
int Application::StartOfLine(Axis axis, int line) const {
  const AxisView& view = ActiveSheet().view[axis];
  const int origin = Start(layout_.cells_area, axis);
  const int limit = Length(layout_.cells_area, axis) + kEdgeAllowance;
  const int first = FirstShownLine(view);
  if (line < first) return origin - LengthOfLines(axis, line, first, limit);
  if (view.frozen && line <= view.last_frozen) {
    // A frozen line that is cut off starts no farther than the end of the frozen part.
    return origin + std::min(LengthOfLines(axis, first, line, limit), FrozenLength(axis));
  }
  // Lines scrolled away behind the frozen ones add up to nothing, so they all start at the frozen
  // edge.
  return origin + FrozenLength(axis) + LengthOfLines(axis, FirstScrollingLine(view), line, limit);
}

// Lists the frozen lines first, then the scrolling ones. Line numbers can jump, at the scroll
// position and over lines without any length.
std::vector<ShownLine> Application::ShownLines(Axis axis) const {
  const AxisView& view = ActiveSheet().view[axis];
  std::vector<ShownLine> shown;
  const int origin = Start(layout_.cells_area, axis);
  const int frozen_end = origin + FrozenLength(axis);
  int start = origin;
  for (int line = FirstShownLine(view);
       view.frozen && line <= view.last_frozen && start < frozen_end; ++line) {
    // The last frozen line may be cut short by FrozenLength.
    const int end = std::min(start + LinePixels(axis, line), frozen_end);
    if (end > start) shown.push_back({line, start, end});
    start = end;
  }
  start = frozen_end;
  for (int line = FirstScrollingLine(view);
       line < LineCount(axis) && start <= End(layout_.cells_area, axis); ++line) {
    const int end = start + LinePixels(axis, line);
    if (end > start) shown.push_back({line, start, end});
    start = end;
  }
  return shown;
}

int Application::LastVisibleLine(Axis axis) const {
  const std::vector<ShownLine> shown = ShownLines(axis);
  return shown.empty() ? FirstShownLine(ActiveSheet().view[axis]) : shown.back().line;
}

// Counts a line that is only partly shown as well: a room of 100 with lines of 30 gives 4.
int Application::LinesPerPage(Axis axis, int first) const {
  int room = Length(layout_.cells_area, axis) - FrozenLength(axis);
  int line = first;
  for (; room > 0 && line < LineCount(axis); ++line) room -= LinePixels(axis, line);
  if (room <= 0) return line - first;
  // A page is as long at the end of the sheet as anywhere else.
  const int usual = std::max(LinePixels(axis, LineCount(axis)), 1);
  // Fills the room left past the end of the sheet with lines of usual length, rounded up: 50
  // pixels with lines of 20 add 3.
  return line - first + (room + usual - 1) / usual;
}

CellPosition Application::TopLeftCell() const {
  const PerAxis<AxisView>& view = ActiveSheet().view;
  return {FirstScrollingLine(view.rows), FirstScrollingLine(view.columns)};
}

CellRange Application::VisibleRange() const {
  const CellPosition first = TopLeftCell();
  return {first.row, first.column, LastVisibleRow(), LastVisibleColumn()};
}

// One range from the first frozen line to the last visible one, so it also holds the lines
// scrolled away between them.
CellRange Application::VisibleRangeWithFrozen() const {
  CellRange range = VisibleRange();
  for (const Axis axis : kBothAxes) range.First(axis) = FirstShownLine(ActiveSheet().view[axis]);
  return range;
}

// An axis that is not marked as frozen keeps its scrolling lines, so one function serves the
// corner and both side panes.
CellRange Application::FrozenPaneRange(PerAxis<bool> frozen) const {
  CellRange range = VisibleRange();
  for (const Axis axis : kBothAxes) {
    if (!frozen[axis]) continue;
    const AxisView& view = ActiveSheet().view[axis];
    range.First(axis) = view.first_frozen;
    range.Last(axis) = std::min(view.last_frozen, range.Last(axis));
  }
  return range;
}

// Measures from the pane's own first line, without clipping or regard to frozen lines, so the
// result may lie outside the pane.
platform::Rect Application::RangeToPixels(const CellRange& range, const ViewPane& pane) const {
  platform::Rect rect;
  for (const Axis axis : kBothAxes) {
    const int first = range.First(axis);
    const int pane_first = pane.range.First(axis);
    Start(rect, axis) = Start(pane.rect, axis) + LengthOfLines(axis, pane_first, first) -
                        LengthOfLines(axis, first, pane_first);
    End(rect, axis) = Start(rect, axis) + LengthOfLines(axis, first, range.Last(axis) + 1);
  }
  return rect;
}

std::optional<platform::Rect> Application::RangeToClippedPixels(const CellRange& range) const {
  if (!range.Intersects(VisibleRangeWithFrozen())) return std::nullopt;
  // The bounds reach a little past the cells, so that the edge of a range that runs on out of view
  // is drawn outside the visible part.
  const platform::Rect bounds = DeflateRect(layout_.cells_area, -kEdgeAllowance, -kEdgeAllowance);
  platform::Rect rect;
  for (const Axis axis : kBothAxes) {
    Start(rect, axis) = std::max(StartOfLine(axis, range.First(axis)), Start(bounds, axis));
    // Leaves out the last pixel of the last line. A range wholly hidden behind the frozen lines
    // starts and ends at one point, so its length becomes -1 and it counts as out of view.
    End(rect, axis) = std::min(StartOfLine(axis, range.Last(axis) + 1), End(bounds, axis)) - 1;
    if (Length(rect, axis) < 0) return std::nullopt;
  }
  return rect;
}

}  // namespace qalt
