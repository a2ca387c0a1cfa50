// The frame and the highlight of the selection, and the marquee of pointing.
#include "app/active_cell.h"
#include "app/application.h"

namespace qalt {
namespace {

using platform::ClipScope;
using platform::DeviceContext;
using platform::Rect;

// The frame lies half outside the range and half inside. DrawSelectionHighlight uses the same half
// as its margin around the active cell, so the two must change together.
constexpr int kFrameThickness = 4;
constexpr int kMarqueeThickness = 3;

// Four bands inside the rectangle. Those of a small one meet, but never overlap.
void InvertBands(DeviceContext& dc, const Rect& outer, int thickness) {
  // With an outer square of 0 to 20 and a thickness of 4, the inside is 4 to 16. The top band
  // takes the full width, the left one starts below it, the bottom one starts at 4 and the right
  // one ends at 16, so no pixel is inverted back.
  const Rect inner = DeflateRect(outer, thickness, thickness);
  // A rectangle 6 pixels high has no inside left between bands of 4. It is inverted once as a
  // whole, since two bands would meet twice in the middle and restore it.
  if (IsRectEmpty(inner)) return dc.InvertRectArea(outer);
  dc.InvertRectArea({outer.left, outer.top, outer.right, inner.top});
  dc.InvertRectArea({outer.left, inner.top, inner.left, outer.bottom});
  dc.InvertRectArea({inner.left, inner.bottom, outer.right, outer.bottom});
  dc.InvertRectArea({inner.right, inner.top, outer.right, inner.bottom});
}

// Nothing when the range is out of view or too small to have an inside.
std::optional<Rect> InsideOf(const CellRange& range, int margin) {
  const std::optional<Rect> rect = App().RangeToClippedPixels(range);
  if (!rect) return std::nullopt;
  const Rect inside = DeflateRect(*rect, margin, margin);
  return IsRectEmpty(inside) ? std::nullopt : std::optional(inside);
}

}  // namespace

// These marks invert what is on the screen, so they belong on freshly painted cells: a second call
// over the same pixels would wipe them out.
void Application::DrawSelectionMarks(DeviceContext& dc) {
  const ClipScope clip(dc, layout_.cells_area);
  if (pointing_) return DrawPointingMarquee(dc, pointing_->selection);
  DrawSelectionFrame(dc, SelectionRectPixels());
  // The button starts at the right edge of the selection, where the outer half of the frame may
  // run, so it is painted over the frame.
  PaintDropDownButton(dc);
  DrawSelectionHighlight(dc, ActiveSheet().selection);
}

// Inverts the old marks away and the new ones in, without painting a cell. This works only while
// the previous selection is exactly what the screen shows, which PaintSheetView records after each
// paint.
void Application::DrawSelectionChange(DeviceContext& dc) const {
  const ClipScope clip(dc, layout_.cells_area);
  if (pointing_) {
    DrawPointingMarquee(dc, pointing_->previous_selection);
    DrawPointingMarquee(dc, pointing_->selection);
    return;
  }
  const Selection& before = ActiveSheet().previous_selection;
  const Selection& after = ActiveSheet().selection;
  // A pixel that is in both frames is inverted twice and so stays marked, as it should.
  DrawSelectionFrame(dc, PreviousSelectionRectPixels());
  DrawSelectionFrame(dc, SelectionRectPixels());
  // Around the same active cell, what both ranges hold would only be inverted twice.
  CellRange common = before.range;
  // When A1:A3 grows to A1:A5, only the new part needs inverting. With another active cell the
  // uninverted hole moves, so the common part must be drawn too. The clip is narrowed after the
  // frames, which may cross that part.
  if (before.active_cell == after.active_cell && common.IntersectWith(after.range)) {
    ExcludeRangeFromClip(dc, common);
  }
  DrawSelectionHighlight(dc, before);
  DrawSelectionHighlight(dc, after);
}

// For a rectangle from 100 to 180 the bands cover 98 to 102 and 178 to 182.
void Application::DrawSelectionFrame(DeviceContext& dc, const std::optional<Rect>& rect) {
  constexpr int kOutside = kFrameThickness / 2;
  if (rect) InvertBands(dc, DeflateRect(*rect, -kOutside, -kOutside), kFrameThickness);
}

// The clip is set up anew for each selection, so that the hole left for one active cell does not
// stay for the next highlight.
void Application::DrawSelectionHighlight(DeviceContext& dc, const Selection& selection) const {
  const ClipScope clip(dc, layout_.cells_area);
  const std::optional<Rect> active =
      InsideOf(MergedAreaOrCell(selection.active_cell), kFrameThickness / 2);
  if (active) dc.ExcludeClip(*active);
  InvertRangeInterior(dc, selection.range);
}

void Application::DrawPointingMarquee(DeviceContext& dc, const Selection& selection) const {
  if (const std::optional<Rect> rect = RangeToClippedPixels(selection.range)) {
    DrawMarqueeFrame(dc, *rect);
  }
}

void Application::DrawMarqueeFrame(DeviceContext& dc, const Rect& rect) {
  InvertBands(dc, rect, kMarqueeThickness);
}

// The margin must equal the one in ExcludeRangeFromClip, or a thin edge of the common part would
// be inverted by one selection and not by the other.
void Application::InvertRangeInterior(DeviceContext& dc, const CellRange& range) const {
  if (const std::optional<Rect> inside = InsideOf(range, 1)) dc.InvertRectArea(*inside);
}

void Application::ExcludeRangeFromClip(DeviceContext& dc, const CellRange& range) const {
  if (const std::optional<Rect> inside = InsideOf(range, 1)) dc.ExcludeClip(*inside);
}

}  // namespace qalt
