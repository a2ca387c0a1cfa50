// The parts of the cells area that scroll each in their own way.
#pragma once

#include "model/cell_range.h"
#include "model/grid/sheet_settings.h"
#include "platform/geometry.h"

namespace qalt {

// The first cell of the range stands at the top left of the rectangle.
struct ViewPane {
  CellRange range;
  platform::Rect rect;
};

// The first line of the scrolling pane, which is never a frozen one.
constexpr int FirstScrollingLine(const AxisView& view) {
  return view.frozen ? std::max(view.first_scrolling, view.last_frozen + 1) : view.first_scrolling;
}

constexpr int FirstShownLine(const AxisView& view) {
  return view.frozen ? view.first_frozen : view.first_scrolling;
}

// How far outside the cells area a clipped range may reach, which hides its frame on that side.
// No mark of the selection depends on what is further than this from an edge.
inline constexpr int kEdgeAllowance = 5;

// How much of a cell that is not wholly shown a move leaves on screen: its frame and a little more.
inline constexpr int kLeastShownPixels = 5;

}  // namespace qalt
