// The pies of a chart: one for each group, side by side.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "charts/chart_view.h"
#include "charts/label_writer.h"

namespace qalt {
namespace {

using platform::DeviceContext;
using platform::FinePoint;
using platform::Point;

constexpr double kFullCircle = 360;

double ToRadians(double degrees) { return degrees * 2 * std::numbers::pi / kFullCircle; }

// Angles start at the left of the circle and run anticlockwise.
FinePoint PolarPoint(double degrees, Point center, int radius) {
  return {center.x - radius * std::cos(ToRadians(degrees)),
          center.y + radius * std::sin(ToRadians(degrees))};
}

std::vector<FinePoint> SliceCorners(Point center, int radius, double from, double to) {
  // Short enough for the rim to look round when it is magnified.
  constexpr double kChordAngle = 3;
  std::vector<FinePoint> corners{PolarPoint(from, center, 0)};
  for (int chord = 0; from + chord * kChordAngle < to; ++chord) {
    corners.push_back(PolarPoint(from + chord * kChordAngle, center, radius));
  }
  corners.push_back(PolarPoint(to, center, radius));
  return corners;
}

}  // namespace

void ChartView::DrawPies(DeviceContext& dc) {
  constexpr int kCaptionRoom = 19;
  constexpr double kRadiusShare = 0.45;
  const platform::Rect& plot = layout_.plot;
  const int count = NonEmptySeriesCount();

  // Each pie stands in a square cell.
  const int widest_cell = RectWidth(plot) / count;
  int cell = std::min(RectHeight(plot) - kCaptionRoom, widest_cell);
  const bool staggered = count > 1 && WidestLineLabel(dc) > cell;
  if (staggered) cell = std::min(cell, RectHeight(plot) - kCaptionRoom - 2 * kChartTextHeight);
  const int radius = TruncateToInt(kRadiusShare * cell);
  if (radius < 1) return;

  LabelWriter captions(dc, layout_.frame, {}, labels_);
  // Staggered captions have the room of two pies, on a line of their own.
  const int room = (staggered ? 2 * cell : cell) - kChartGap;
  Point center{plot.left + (RectWidth(plot) - cell * (count - 1)) / 2,
               plot.top + (RectHeight(plot) - kChartGap) / 2};
  bool lower = false;
  for (const ChartSeries& line : series_) {
    if (line.NonZeroCount() == 0) continue;
    DrawPie(dc, line, center, radius);
    if (const ChartSeries::Label label = line.GetLabel(); label.from_cell || count > 1) {
      const int y = center.y + radius + kChartGap + (lower ? kChartTextHeight : 0);
      captions.Write(ShortenToWidth(label.text, room, dc), {center.x, y},
                     LabelWriter::Anchor::Center);
    }
    center.x += cell;
    lower = staggered && !lower;
  }
}

void ChartView::DrawPie(DeviceContext& dc, const ChartSeries& line, Point center,
                        int radius) const {
  // In pixels of the rim. A slice too thin to see joins the next, and a thin one has no outline,
  // which would hide its colour.
  constexpr double kThinnestSlice = 1;
  constexpr double kThinnestOutlined = 3;
  const double unit = line.Magnitude();
  const double total = line.AbsSum(unit);

  double sum = 0;
  double from = 0;
  for (int point = 0; point < PointCount(); ++point) {
    sum += std::abs(line.GetValue(point)) / unit;
    const double to = kFullCircle * (sum / total);
    const double rim = radius * ToRadians(to - from);
    if (rim < kThinnestSlice) continue;

    const platform::Color color = SeriesColor(point);
    if (to - from >= kFullCircle) {
      const platform::Rect middle{center.x, center.y, center.x + 1, center.y + 1};
      return dc.DrawEllipse(DeflateRect(middle, -radius, -radius), color);
    }
    dc.DrawPolygon(SliceCorners(center, radius, from, to), color,
                   rim < kThinnestOutlined ? color : platform::kBlack);
    from = to;
  }
}

}  // namespace qalt
