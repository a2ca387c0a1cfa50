// The bars, lines and markers of a chart.
#include <algorithm>
#include <span>

#include "charts/chart_view.h"

namespace qalt {
namespace {

using platform::Color;
using platform::DeviceContext;
using platform::Point;
using platform::Rect;

constexpr int kMarkerSize = 6;

// An overhang of 3, half the marker size, centres the box on the point: at x 10 it runs from 7 to
// 13.
Rect MarkerRect(Point at, int overhang) {
  return platform::OffsetRect({at.x, at.y, at.x + kMarkerSize, at.y + kMarkerSize}, -overhang,
                              -overhang);
}

// Draws the lines and markers of one chart. Very many points get hairlines and dots, which hide
// less of each other and take a fraction of the time.
class Plotter {
 public:
  Plotter(DeviceContext& dc, const CellRange& data)
      : dc_(dc), crowded_(data.CellCount() > kMaxPointsInFull) {}

  void Join(std::span<const Point> points, Color color) {
    const platform::Pen pen{color, crowded_ ? platform::Pen::kHairline : 1};
    for (size_t i = 1; i < points.size(); ++i) dc_.DrawLine(points[i - 1], points[i], pen);
  }

  void Mark(const Rect& marker, Color color) {
    if (crowded_) {
      // Leaves 2 by 2 pixels of the 6 pixel box. Callers still record the whole box for hit
      // testing.
      dc_.FillRect(DeflateRect(marker, 2, 2), color);
    } else {
      dc_.DrawEllipse(marker, color);
    }
  }

 private:
  static constexpr int kMaxPointsInFull = 500;

  DeviceContext& dc_;
  bool crowded_;
};

}  // namespace

void ChartView::DrawBars(DeviceContext& dc) {
  constexpr double kFilledShare = 0.9;
  // A narrower bar would be all outline.
  constexpr int kNarrowestOutlined = 3;

  const double share = SeriesCount() > 1 ? kFilledShare : 1;
  // Whole pixels keep outlined bars equally wide: four points in a group 50 wide get 12 each, and
  // 10 after the filled share.
  const int whole_width = TruncateToInt(share * TruncateToInt(layout_.group_width / PointCount()));
  const bool outlined = whole_width >= kNarrowestOutlined;
  // Narrow bars keep their fraction, or rounding would lose much of the group: for four points in
  // a group 10 wide, 2.25 each rather than 1.
  const double width = outlined ? whole_width : share * layout_.group_width / PointCount();

  for (int group = 0; group < SeriesCount(); ++group) {
    const auto left_of = [&](int point) {
      // Counts back from the group's right edge, so the unfilled share becomes a gap at its left.
      // Four bars of 10 in a first group 50 wide start 10, 20, 30 and 40 from the plot's left. A
      // bar ends where the next starts, so rounding opens no gaps between them.
      return TruncateToInt(layout_.XOfGroup(group + 1) - (PointCount() - point) * width);
    };
    for (int point = 0; point < PointCount(); ++point) {
      const int y = layout_.YOfValue(series_[group].GetValue(point));
      // A value that rounds to the origin line gets no bar, and no rect is recorded for it.
      if (y == layout_.origin.y) continue;
      const int left = std::max(left_of(point), layout_.plot.left);
      // Both ends of the outline lie on their lines: the value's, and the origin's.
      const Rect bar{left, std::min(y, layout_.origin.y), std::max(left_of(point + 1), left + 1),
                     std::max(y, layout_.origin.y) + 1};
      const Color color = SeriesColor(point);
      dc.DrawRectangle(bar, color, outlined ? platform::kBlack : color);
      series_[group].SetPointRect(point, bar);
    }
  }
}

void ChartView::DrawLines(DeviceContext& dc, bool markers) {
  constexpr int kOverhang = 3;
  Plotter plotter(dc, data_range_);
  std::vector<Point> points(series_.size());
  for (int entry = 0; entry < PointCount(); ++entry) {
    for (int group = 0; group < SeriesCount(); ++group) {
      points[group] = {layout_.CenterOfGroup(group),
                       layout_.YOfValue(series_[group].GetValue(entry))};
    }
    const Color color = SeriesColor(entry);
    plotter.Join(points, color);
    // Markers go over their own line. Without them no rects are recorded here for HitTest to find.
    for (int group = 0; markers && group < SeriesCount(); ++group) {
      const Rect marker = MarkerRect(points[group], kOverhang);
      plotter.Mark(marker, color);
      series_[group].SetPointRect(entry, marker);
    }
  }
}

void ChartView::DrawXY(DeviceContext& dc, bool lines, bool markers) {
  constexpr int kOverhang = 2;
  Plotter plotter(dc, data_range_);
  std::vector<Point> points(PointCount());
  for (int line = 1; line < SeriesCount(); ++line) {
    for (int point = 0; point < PointCount(); ++point) {
      points[point] = {layout_.XOfValue(series_[0].GetValue(point)),
                       layout_.YOfValue(series_[line].GetValue(point))};
    }
    const Color color = SeriesColor(line - 1);
    if (lines) plotter.Join(points, color);
    for (int point = 0; markers && point < PointCount(); ++point) {
      const Rect marker = MarkerRect(points[point], kOverhang);
      plotter.Mark(marker, color);
      series_[line].SetPointRect(point, marker);
    }
  }
}

}  // namespace qalt
