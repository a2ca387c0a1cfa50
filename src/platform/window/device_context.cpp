/*
 * Draws shapes, bitmaps and text on a borrowed Surface with one QPainter, kept inside a given
 * area. Wide straight lines, rectangles and bitmaps come down to FillRect on whole pixels, while
 * slanting lines, ellipses and polygons go through DrawSmooth. All of it obeys the clip in State,
 * which starts as the area and is narrowed by IntersectClip and ExcludeClip, until a ClipScope
 * ends and puts the earlier one back.
 */
#include "platform/window/device_context.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "platform/window/internal/fonts.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/surface.h"

namespace qalt::platform {
namespace {

constexpr double kHalfPixel = 0.5;

QPointF CenterOf(Point pixel) { return {pixel.x + kHalfPixel, pixel.y + kHalfPixel}; }

}  // namespace

struct DeviceContext::State {
  State(Surface& target, const Rect& rect)
      : surface(target), painter(&target.image()), area(ToQt(rect)) {}

  void SetClip(const QRegion& region) {
    // Kept beside the painter's own because InvertRectArea works on the surface directly and has
    // to apply the clip itself.
    clip = region;
    painter.setClipRegion(clip);
  }

  // Slanting and round edges are smoothed. Everything else falls on whole pixels.
  template <typename Draw>
  void DrawSmooth(const QPen& pen, const QBrush& brush, Draw draw) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(brush);
    draw();
    // Left on, it would blur the hairlines drawn after this.
    painter.setRenderHint(QPainter::Antialiasing, false);
  }

  Surface& surface;
  QPainter painter;
  const QRect area;
  QRegion clip;
  std::vector<QRegion> outer_clips;
  std::shared_ptr<const HostFont> font;
};

DeviceContext::DeviceContext(Surface& surface, const Rect& area)
    : state_(std::make_unique<State>(surface, area)) {
  state_->SetClip(state_->area);
  // Makes sure that a font is set before anything measures or draws text.
  SelectFont({});
}

DeviceContext::~DeviceContext() = default;

void DeviceContext::SelectFont(const LogFont& font) {
  std::shared_ptr<const HostFont> host = HostFont::For(font);
  if (host == state_->font) return;
  state_->painter.setFont(host->font());
  state_->font = std::move(host);
}

Size DeviceContext::TextExtent(std::u16string_view text) { return state_->font->Extent(text); }

int DeviceContext::CharactersThatFit(std::u16string_view text, int width) {
  return state_->font->CharactersThatFit(text, width);
}

void DeviceContext::FillRect(const Rect& rect, Color color) {
  const Rect visible = IntersectRects(rect, FromQt(state_->area));
  if (!IsRectEmpty(visible)) state_->painter.fillRect(ToQt(visible), ToQt(color));
}

void DeviceContext::InvertRectArea(const Rect& rect) {
  // The parts of a region do not overlap, so no pixel is inverted twice and thereby restored.
  for (const QRect& part : state_->clip) state_->surface.Invert(IntersectRects(FromQt(part), rect));
}

void DeviceContext::DrawLine(Point from, Point to, Pen pen) {
  if (pen.width == Pen::kHairline) {
    // Width 0 makes Qt draw one device pixel, whatever the scale.
    state_->painter.setPen(QPen(ToQt(pen.color), 0));
    state_->painter.drawLine(CenterOf(from), CenterOf(to));
    return;
  }
  // The pixels that a straight line covers along its length, and across it.
  const auto along = [](int a, int b) {
    // Covers the start and leaves out the end, either way round: 2 to 5 gives pixels 2, 3 and 4,
    // while 5 to 2 gives 5, 4 and 3, as the range from 3 up to 6. A line to its own start draws
    // nothing.
    return a <= b ? std::pair(a, b) : std::pair(b + 1, a + 1);
  };
  const auto across = [&](int at) {
    // An even width reaches one pixel further before the line than after it: at 10, width 3 covers
    // 9 to 11, and width 2 covers 9 and 10.
    return std::pair(at - pen.width / 2, at - pen.width / 2 + pen.width);
  };
  if (from.x == to.x || from.y == to.y) {
    const bool is_horizontal = from.y == to.y;
    const auto [left, right] = is_horizontal ? along(from.x, to.x) : across(from.x);
    const auto [top, bottom] = is_horizontal ? across(from.y) : along(from.y, to.y);
    FillRect({left, top, right, bottom}, pen.color);
    return;
  }
  state_->DrawSmooth(QPen(ToQt(pen.color), pen.width, Qt::SolidLine, Qt::RoundCap), Qt::NoBrush,
                     [&] { state_->painter.drawLine(CenterOf(from), CenterOf(to)); });
}

void DeviceContext::DrawRectangle(const Rect& rect, Color fill, Color outline) {
  const Rect ordered{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                     std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
  // The outline is what the smaller fill leaves showing, one pixel all round: between edges 0 and
  // 10, the fill has edges 1 and 9. A rectangle two pixels wide is all outline.
  FillRect(ordered, outline);
  FillRect(DeflateRect(ordered, 1, 1), fill);
}

void DeviceContext::DrawEllipse(const Rect& rect, Color fill, Color outline) {
  if (IsRectEmpty(rect)) return;
  state_->DrawSmooth(QPen(ToQt(outline)), ToQt(fill), [&] {
    // The pen is centred on its path: for edges 0 and 10 the path runs from 0.5 to 9.5, so an
    // outline one pixel wide stays inside the rectangle.
    state_->painter.drawEllipse(
        QRectF(CenterOf({rect.left, rect.top}), CenterOf({rect.right - 1, rect.bottom - 1})));
  });
}

void DeviceContext::DrawPolygon(std::span<const Point> corners, Color fill, Color outline) {
  std::vector<FinePoint> fine(corners.size());
  std::ranges::transform(corners, fine.begin(), [](Point corner) {
    return FinePoint{static_cast<double>(corner.x), static_cast<double>(corner.y)};
  });
  DrawPolygon(fine, fill, outline);
}

void DeviceContext::DrawPolygon(std::span<const FinePoint> corners, Color fill, Color outline) {
  QPolygonF polygon;
  for (const auto [x, y] : corners) polygon << QPointF(x + kHalfPixel, y + kHalfPixel);
  state_->DrawSmooth(QPen(ToQt(outline), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin), ToQt(fill),
                     [&] { state_->painter.drawPolygon(polygon); });
}

void DeviceContext::DrawBitmap(Point top_left, const Bitmap& bitmap) {
  int y = top_left.y;
  for (const std::string_view row : bitmap.rows) {
    int x = top_left.x;
    for (const char symbol : row) {
      const auto ink = std::ranges::find(bitmap.palette, symbol, &Bitmap::Ink::symbol);
      // A symbol without an ink leaves its pixel as it was, but still takes up a column.
      if (ink != bitmap.palette.end()) FillRect({x, y, x + 1, y + 1}, ink->color);
      ++x;
    }
    ++y;
  }
}

void DeviceContext::DrawText(Point top_left, std::u16string_view text, Color color) {
  if (text.empty() || state_->clip.isEmpty()) return;
  state_->painter.setPen(ToQt(color));
  // Qt places text by its baseline: with top 5 and ascent 12 it goes to 17.
  state_->painter.drawText(top_left.x, top_left.y + state_->font->ascent(), ToQt(text));
}

void DeviceContext::DrawClippedText(Point top_left, std::u16string_view text, const Rect& clip,
                                    Color color) {
  const ClipScope scope(*this, clip);
  DrawText(top_left, text, color);
}

void DeviceContext::DrawCenteredText(const Rect& rect, std::u16string_view text, Color color) {
  const Size size = TextExtent(text);
  // Text wider than the rectangle loses both ends: with a width of 40 and a text of 60, it starts
  // 10 to the left.
  DrawClippedText({rect.left + (RectWidth(rect) - size.width) / 2,
                   rect.top + (RectHeight(rect) - size.height) / 2},
                  text, rect, color);
}

void DeviceContext::IntersectClip(const Rect& rect) {
  state_->SetClip(state_->clip.intersected(ToQt(IntersectRects(rect, FromQt(state_->area)))));
}

void DeviceContext::ExcludeClip(const Rect& rect) {
  state_->SetClip(state_->clip.subtracted(ToQt(IntersectRects(rect, FromQt(state_->area)))));
}

// Saves the clip before narrowing it. Scopes on one context share a stack, so they must end in the
// reverse order of their making.
ClipScope::ClipScope(DeviceContext& dc, const Rect& rect) : dc_(dc) {
  dc.state_->outer_clips.push_back(dc.state_->clip);
  dc.IntersectClip(rect);
}

ClipScope::~ClipScope() {
  // Undoes every clip change made within the scope, those by ExcludeClip included.
  dc_.state_->SetClip(dc_.state_->outer_clips.back());
  dc_.state_->outer_clips.pop_back();
}

}  // namespace qalt::platform
