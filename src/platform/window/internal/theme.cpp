/*
 * Gives the program one look: it sets up the application's style and draws its text, frames and
 * marks. Text is measured with the same font and wrapping flags that later paint it, so a
 * rectangle sized by TextWidth or WrappedHeight suits DrawLine or DrawWrapped. The shapes go
 * through two helpers that save and restore the painter, whereas the text functions leave their
 * font and pen set on it.
 */
#include "platform/window/internal/theme.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/window/event_loop.h"
#include "platform/window/internal/fonts.h"
#include "platform/window/internal/qt_bridge.h"

namespace qalt::platform::theme {
namespace {

constexpr int kNarrowScreenWidth = 200;
constexpr int kFontSize = 12;
constexpr int kNarrowFontSize = 11;
constexpr double kCornerRadius = 2;

// A word that is wider than a line, such as a path, can only be broken anywhere.
int WrapFlags(const QString& text, int width) {
  // The height is a generous bound, so that just the width limits the layout. Word wrapping can't
  // split a word, so a 150 pixel path in a width of 100 yields a box wider than 100, and that
  // selects breaking anywhere.
  const QRectF words =
      QFontMetricsF(Font()).boundingRect(QRectF(0, 0, width, SHRT_MAX), Qt::TextWordWrap, text);
  return words.width() > width ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
}

// Drops the carriage returns so that a CR LF pair breaks the line once, at its line feed.
QString Lines(std::u16string_view text) { return ToQt(text).remove(u'\r'); }

void DrawRounded(QPainter& painter, const Rect& rect, const QBrush& fill, Color border,
                 double width) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ToQt(border), width));
  painter.setBrush(fill);
  // A pen straddles its outline, so moving the outline in by half the stroke keeps the border
  // inside the rectangle. With a width of 2, an edge at 0 moves to 1 and the stroke covers 0 to 2.
  const double inset = width / 2;
  painter.drawRoundedRect(QRectF(ToQt(rect)).adjusted(inset, inset, -inset, -inset), kCornerRadius,
                          kCornerRadius);
  painter.restore();
}

// Strokes three points that are given relative to the rectangle's centre.
void DrawChevron(QPainter& painter, const Rect& rect, const QPolygonF& points, Color color) {
  constexpr double kStroke = 1.5;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ToQt(color), kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(points.translated(QRectF(ToQt(rect)).center()));
  painter.restore();
}

}  // namespace

void Install() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette palette(ToQt(kSurface), ToQt(kSurface));
  palette.setColor(QPalette::Base, ToQt(kWhite));
  palette.setColor(QPalette::Text, ToQt(kText));
  palette.setColor(QPalette::Highlight, ToQt(kSelectedText));
  palette.setColor(QPalette::HighlightedText, ToQt(kText));
  // Setting a role without a group sets it for every group, so the disabled colours must come
  // after the general ones or they would be overwritten.
  palette.setColor(QPalette::Disabled, QPalette::Base, ToQt(kSurface));
  palette.setColor(QPalette::Disabled, QPalette::Text, ToQt(kDisabledText));
  palette.setColor(QPalette::Disabled, QPalette::HighlightedText, ToQt(kDisabledText));
  QApplication::setPalette(palette);
  QApplication::setFont(Font());
  QApplication::setLayoutDirection(Qt::LeftToRight);
  // A blinking caret would keep an idle program busy.
  QApplication::setCursorFlashTime(0);
}

QFont Font(Weight weight) {
  // The screen is asked on each call: a width of 199 gives size 11, and 200 gives 12.
  const int size = ScreenSize().width < kNarrowScreenWidth ? kNarrowFontSize : kFontSize;
  return HostFont::For(
             {.height = -size, .weight = weight == Weight::Bold ? kBoldWeight : kNormalWeight})
      ->font();
}

int TextWidth(std::u16string_view text, Weight weight) {
  // Rounds up, so that an advance of 40.2 reserves 41 pixels and the last letter isn't cut.
  return static_cast<int>(std::ceil(QFontMetricsF(Font(weight)).horizontalAdvance(ToQt(text))));
}

int LineHeight() { return static_cast<int>(std::ceil(QFontMetricsF(Font()).lineSpacing())); }

int WrappedHeight(std::u16string_view text, int width) {
  const QString lines = Lines(text);
  const QRectF box = QFontMetricsF(Font()).boundingRect(QRectF(0, 0, width, SHRT_MAX),
                                                        WrapFlags(lines, width), lines);
  // Empty text still takes the height of one line.
  return std::max(LineHeight(), static_cast<int>(std::ceil(box.height())));
}

void DrawLine(QPainter& painter, const Rect& rect, std::u16string_view text, Color color,
              Align align, Weight weight) {
  const QFont font = Font(weight);
  const QFontMetricsF metrics(font);
  // A line feed would start a second line, so it becomes a space. The extra pixel of room keeps a
  // text whole that exceeds the rectangle by a mere fraction.
  const QString shown = metrics.elidedText(ToQt(text).replace(u'\n', u' ').remove(u'\r'),
                                           Qt::ElideRight, RectWidth(rect) + 1);
  const double spare = RectWidth(rect) - metrics.horizontalAdvance(shown);
  const double indent = align == Align::Left ? 0 : align == Align::Center ? spare / 2 : spare;
  // Centres the capitals rather than the font's full line height. In a rectangle from 0 to 20 with
  // capitals 9 high, the baseline is 14.5, rounded to 15, and the capitals reach from 6 to 15.
  const double baseline = (rect.top + rect.bottom + metrics.capHeight()) / 2;
  painter.setFont(font);
  painter.setPen(ToQt(color));
  painter.drawText(QPointF(rect.left + std::round(indent), std::round(baseline)), shown);
}

void DrawWrapped(QPainter& painter, const Rect& rect, std::u16string_view text, Color color) {
  if (TextWidth(text) <= RectWidth(rect) && text.find(u'\n') == std::u16string_view::npos) {
    DrawLine(painter, rect, text, color);
    return;
  }
  const QString lines = Lines(text);
  painter.setFont(Font());
  painter.setPen(ToQt(color));
  // The flags must be those that WrappedHeight uses, or the painted lines would not match the
  // measured height.
  painter.drawText(ToQt(rect), WrapFlags(lines, RectWidth(rect)) | Qt::AlignVCenter, lines);
}

void DrawPanel(QPainter& painter, const Rect& rect, Color fill, Color border) {
  DrawRounded(painter, rect, ToQt(fill), border, 1);
}

void DrawFieldBorder(QPainter& painter, const Rect& rect, bool focused, bool enabled) {
  constexpr double kFocusStroke = 2;
  const Color resting = enabled ? kBorder : kDivider;
  DrawRounded(painter, rect, Qt::NoBrush, focused ? kAccent : resting, focused ? kFocusStroke : 1);
}

void DrawArrow(QPainter& painter, const Rect& rect, Direction direction, Color color) {
  const QPolygonF right({{-1.5, -3}, {1.5, 0}, {-1.5, 3}});
  // Positive angles turn clockwise because y grows downwards: at 90 degrees the tip (1.5, 0)
  // becomes (0, 1.5) and points down.
  const int degrees = direction == Direction::Right ? 0 : direction == Direction::Down ? 90 : 180;
  DrawChevron(painter, rect, QTransform().rotate(degrees).map(right), color);
}

void DrawCheckMark(QPainter& painter, const Rect& rect, Color color) {
  DrawChevron(painter, rect, QPolygonF({{-3, 0}, {-1, 2.5}, {3, -2.5}}), color);
}

void DrawScrollThumb(QPainter& painter, const Rect& view, int offset, int content_height) {
  constexpr int kWidth = 2;
  constexpr int kLeastLength = 12;
  const int height = RectHeight(view);
  // Content that fits needs no thumb, and leaving here also keeps the divisor below above zero.
  if (content_height <= height) return;
  const Rect track{view.right - kWidth - 1, view.top + 1, view.right - 1, view.bottom - 1};
  const int length = std::max(kLeastLength, RectHeight(track) * height / content_height);
  const int64_t travel = RectHeight(track) - length;
  // Expects an offset from 0 to content_height - height. With a view 102 high and content of 300,
  // the track is 100 and the thumb 34, which leaves 66 to travel; the last offset, 198, puts the
  // thumb's end exactly at the track's end. The 64-bit travel keeps the product from overflowing.
  const int top = track.top + static_cast<int>(travel * offset / (content_height - height));
  painter.fillRect(ToQt(track), ToQt(kDivider));
  painter.fillRect(track.left, top, kWidth, length, ToQt(kSecondaryText));
}

}  // namespace qalt::platform::theme
