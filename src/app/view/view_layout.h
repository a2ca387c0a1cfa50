// The rectangles of the sheet view, in the client area's pixels.
#pragma once

#include "model/cell_range.h"
#include "platform/geometry.h"

namespace qalt {

// Rows follow one another down a rectangle, and columns across it.
constexpr int& Start(platform::Rect& rect, Axis axis) {
  return axis == Axis::Rows ? rect.top : rect.left;
}
constexpr int& End(platform::Rect& rect, Axis axis) {
  return axis == Axis::Rows ? rect.bottom : rect.right;
}
constexpr int Start(const platform::Rect& rect, Axis axis) {
  return axis == Axis::Rows ? rect.top : rect.left;
}
constexpr int End(const platform::Rect& rect, Axis axis) {
  return axis == Axis::Rows ? rect.bottom : rect.right;
}
constexpr int Length(const platform::Rect& rect, Axis axis) {
  return End(rect, axis) - Start(rect, axis);
}
// The rectangle with other bounds on the axis.
constexpr platform::Rect WithSpan(platform::Rect rect, Axis axis, int start, int end) {
  Start(rect, axis) = start;
  End(rect, axis) = end;
  return rect;
}

// What is not shown has an empty rectangle.
struct ViewLayout {
  platform::Rect formula_bar;
  platform::Rect view_area;             // The client area below the formula bar.
  PerAxis<platform::Rect> outline_bar;  // They overlap in the corner.
  platform::Rect work_area;             // The view area less the outline bars.
  platform::Rect corner_box;
  PerAxis<platform::Rect> header_strip;
  platform::Rect cells_area;
};

// A row or a column that takes up room on the screen.
struct ShownLine {
  int line;
  int start;
  int end;
};

// The scroll bars have no room either, but they follow the view.
struct ScrollBar {
  int position = 0;
  int maximum = 0;
};

}  // namespace qalt
