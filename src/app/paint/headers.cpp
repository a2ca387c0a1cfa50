// The column letters, the row numbers and the box between them.
#include "app/application.h"
#include "app/paint/drawing.h"

namespace qalt {
namespace {

// A number of many digits is drawn smaller rather than cut off.
void SelectHeaderFont(platform::DeviceContext& dc, std::u16string_view text, int room) {
  // The font is tried at least once and then shrinks by one until the text fits. At 7 the loop
  // stops with that font selected, even if the text is still too wide.
  constexpr int kHeight = 12;
  constexpr int kSmallestHeight = 7;
  int height = kHeight * TextZoom(ActiveSheet().zoom) / kNormalZoom;
  do {
    dc.SelectFont(InitDefaultLogFont(height));
  } while (dc.TextExtent(text).width > room && --height >= kSmallestHeight);
}

}  // namespace

void Application::PaintCornerBox(platform::DeviceContext& dc) const {
  DrawButtonFace(dc, layout_.corner_box);
}

void Application::PaintHeaders(platform::DeviceContext& dc, Axis axis,
                               const platform::Rect& area) const {
  const platform::Rect& strip = layout_.header_strip[axis];
  // An area that misses the strip costs no walk over the lines.
  if (!RectsOverlap(strip, area)) return;
  for (const auto [line, start, end] : ShownLines(axis)) {
    const platform::Rect box = WithSpan(strip, axis, start, end);
    if (!RectsOverlap(box, area)) continue;
    const std::u16string text = axis == Axis::Rows ? RowToText(line) : ColumnToLetters(line);
    // One pixel less than the box, for its black right edge. The font must be selected before
    // DrawButtonFace, which draws with whatever the context holds.
    SelectHeaderFont(dc, text, RectWidth(box) - 1);
    DrawButtonFace(dc, box, text);
  }
}

void Application::PaintColumnHeaders(platform::DeviceContext& dc,
                                     const platform::Rect& area) const {
  PaintCornerBox(dc);
  PaintHeaders(dc, Axis::Columns, area);
  // One black line of pixels along the top of the work area, drawn when the sheet has outlined
  // columns or the formula bar is not shown.
  if (ActiveSheet().outline_depth.columns > 0 || !settings.show_formula_bar) {
    const platform::Rect& work = layout_.work_area;
    dc.FillRect(WithSpan(work, Axis::Rows, work.top, work.top + 1), platform::kBlack);
  }
}

void Application::PaintRowHeaders(platform::DeviceContext& dc, const platform::Rect& area) const {
  PaintHeaders(dc, Axis::Rows, area);
  // Here the line runs down the left side, and only an outline of rows calls for it.
  if (ActiveSheet().outline_depth.rows > 0) {
    const platform::Rect& work = layout_.work_area;
    dc.FillRect(WithSpan(work, Axis::Columns, work.left, work.left + 1), platform::kBlack);
  }
}

}  // namespace qalt
