// Points, sizes, rectangles and colours, in the screen's own pixels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace qalt::platform {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// The right and bottom edges lie outside the rectangle.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
};

struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const Color&) const = default;
};

constexpr int RectWidth(const Rect& rect) { return rect.right - rect.left; }
constexpr int RectHeight(const Rect& rect) { return rect.bottom - rect.top; }
constexpr bool IsRectEmpty(const Rect& rect) {
  return RectWidth(rect) <= 0 || RectHeight(rect) <= 0;
}

constexpr bool PointInRect(const Rect& rect, Point point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

// The common part; all zero when there is none.
constexpr Rect IntersectRects(const Rect& a, const Rect& b) {
  const Rect common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
  return IsRectEmpty(common) ? Rect{} : common;
}

// The bounding box. An empty rectangle takes no part.
constexpr Rect UnionRects(const Rect& a, const Rect& b) {
  if (IsRectEmpty(a)) return b;
  if (IsRectEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

constexpr bool RectsOverlap(const Rect& a, const Rect& b) {
  return !IsRectEmpty(IntersectRects(a, b));
}

// Moves every edge inwards; negative amounts grow the rectangle.
constexpr Rect DeflateRect(const Rect& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
}

constexpr Rect OffsetRect(const Rect& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// Moves the rectangle into the bounds. The left and top edges win when it is too large.
constexpr Rect MoveRectInside(const Rect& rect, const Rect& bounds) {
  return OffsetRect(rect, std::max(std::min(0, bounds.right - rect.right), bounds.left - rect.left),
                    std::max(std::min(0, bounds.bottom - rect.bottom), bounds.top - rect.top));
}

}  // namespace qalt::platform
