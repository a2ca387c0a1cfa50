// Where the pieces of a chart lie, as of its last drawing.
#pragma once

#include <cmath>
#include <optional>

#include "charts/axis_scale.h"
#include "model/foundation/numbers.h"
#include "platform/geometry.h"

namespace qalt {

// The line height of every text but the title.
inline constexpr int kChartTextHeight = 11;
// From the origin line, or a pie, down to the labels; and how far tick marks reach either way.
inline constexpr int kChartGap = 4;

// A scale laid along pixels. Lengths count from the origin.
struct ChartAxis : AxisScale {
  int LengthAbove() const { return ticks_above * tick_spacing; }
  int LengthBelow() const { return ticks_below * tick_spacing; }
  int LengthTo(double value) const {
    return TruncateToInt(std::round((value - origin) / step * tick_spacing));
  }

  int tick_spacing = 0;
};

// The two ways in which labels that are wider than their groups get room.
struct GroupLabels {
  // Consecutive labels stand on so many lines in turn, the first on the lowest.
  static constexpr int kMostLines = 3;
  int lines = 1;
  int stride = 1;  // Only every so many groups have a label.
};

struct ChartLayout {
  int XOfValue(double value) const { return origin.x + x.LengthTo(value); }
  int YOfValue(double value) const { return origin.y - y.LengthTo(value); }
  int XOfTick(int tick) const { return origin.x + tick * x.tick_spacing; }
  int YOfTick(int tick) const { return origin.y - tick * y.tick_spacing; }
  // Groups share the plot's width exactly, so that many of them still fill it.
  int XOfGroup(double group) const { return plot.left + TruncateToInt(group * group_width); }
  int CenterOfGroup(int group) const { return XOfGroup(group + 0.5); }

  platform::Rect frame;
  platform::Rect title_box;
  platform::Rect legend_box;  // Empty without a legend.
  platform::Rect plot;        // The outermost grid lines lie on its four edges.
  platform::Point origin;     // Where the axes cross.
  ChartAxis y;

  // Of the XY kinds.
  ChartAxis x;
  std::optional<int> x_date_format;  // The number format of an x axis of dates.

  // Of bars and lines.
  double group_width = 0;
  GroupLabels group_labels;
};

}  // namespace qalt
