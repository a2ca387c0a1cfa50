// The grid and the axes of a chart, with their labels.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "charts/chart_view.h"
#include "charts/label_writer.h"

namespace qalt {

using platform::DeviceContext;
using Anchor = LabelWriter::Anchor;

// Groups so narrow that their marks would run together are marked only where they have labels.
int ChartView::GroupMarkStride() const {
  // Never less than 1 may come back, because the callers step through the groups by it and would
  // not end with a stride of 0.
  return layout_.group_width < kChartGap ? layout_.group_labels.stride : 1;
}

void ChartView::DrawGrid(DeviceContext& dc) const {
  constexpr platform::Pen kPen{platform::kLightGray};
  const platform::Rect& plot = layout_.plot;
  const auto draw_vertical = [&](int x) { dc.DrawLine({x, plot.top}, {x, plot.bottom + 1}, kPen); };
  // The outermost lines of an axis also frame the grid of the other.
  const auto has_line = [](const ChartAxis& axis, int tick, bool own_grid, bool other_grid) {
    // With 2 ticks below and 3 above, and only the other grid switched on, just ticks -2 and 3 get
    // a line.
    return own_grid || (other_grid && (tick == -axis.ticks_below || tick == axis.ticks_above));
  };

  for (int tick = -layout_.y.ticks_below; tick <= layout_.y.ticks_above; ++tick) {
    if (!has_line(layout_.y, tick, options.y_grid, options.x_grid)) continue;
    dc.DrawLine({plot.left, layout_.YOfTick(tick)}, {plot.right, layout_.YOfTick(tick)}, kPen);
  }
  // Only an XY chart has a numeric scale along x. The other types divide the width into groups and
  // go on below.
  if (options.IsXy()) {
    for (int tick = -layout_.x.ticks_below; tick <= layout_.x.ticks_above; ++tick) {
      if (!has_line(layout_.x, tick, options.x_grid, options.y_grid)) continue;
      draw_vertical(layout_.XOfTick(tick));
    }
    return;
  }
  const int stride = GroupMarkStride();
  // Starts at the first stride, since group 0 begins at the plot's left edge. Five groups with a
  // stride of 1 get lines before groups 1 to 4, and the line at plot.right closes the last one.
  for (int group = stride; options.x_grid && group < SeriesCount(); group += stride) {
    draw_vertical(layout_.XOfGroup(group));
  }
  if (options.x_grid || options.y_grid) draw_vertical(plot.right);
}

void ChartView::DrawAxes(DeviceContext& dc) const {
  const platform::Rect& plot = layout_.plot;
  const platform::Point origin = layout_.origin;
  dc.DrawLine({origin.x, plot.top}, {origin.x, plot.bottom + 1});
  dc.DrawLine({plot.left, origin.y}, {plot.right + 1, origin.y});

  // The switches for the axes govern the marks and numbers only. The two axis lines above are
  // drawn in any case.
  for (int tick = -layout_.y.ticks_below; options.y_axis && tick <= layout_.y.ticks_above; ++tick) {
    const int y = layout_.YOfTick(tick);
    dc.DrawLine({origin.x - kChartGap, y}, {origin.x + kChartGap, y});
  }
  if (!options.x_axis) return;
  const auto mark = [&](int x) {
    dc.DrawLine({x, origin.y + kChartGap}, {x, origin.y - kChartGap});
  };
  if (options.IsXy()) {
    for (int tick = -layout_.x.ticks_below; tick <= layout_.x.ticks_above; ++tick) {
      mark(layout_.XOfTick(tick));
    }
  } else {
    // The marks stand at the centres of the groups, under which the labels are written, whereas
    // the grid lines run between groups.
    for (int group = 0; group < SeriesCount(); group += GroupMarkStride()) {
      mark(layout_.CenterOfGroup(group));
    }
  }
}

void ChartView::DrawAxisLabels(DeviceContext& dc) {
  constexpr int kBottomMargin = 2;
  const platform::Rect& plot = layout_.plot;
  LabelWriter labels(dc, layout_.frame, plot, labels_);
  // Both titles are written whether or not their axis shows numbers, and before the numbers.
  labels.Write(options.y_title, {plot.left, plot.top - kChartTextHeight - kChartGap}, Anchor::Left);
  labels.Write(options.x_title,
               {plot.right, layout_.frame.bottom - kChartTextHeight - kBottomMargin},
               Anchor::Right);

  if (options.y_axis) DrawYLabels(labels);
  if (!options.x_axis) return;
  if (!options.IsXy()) return DrawGroupLabels(labels);
  // This call also writes the label of tick 0. With no ticks above, the outermost tick is 0 and
  // that label is the only one.
  DrawXLabels(labels, layout_.x.ticks_above);
  if (layout_.x.ticks_below > 0) DrawXLabels(labels, -layout_.x.ticks_below);
}

void ChartView::DrawYLabels(LabelWriter& labels) const {
  constexpr int kFromAxis = 7;
  for (int tick = -layout_.y.ticks_below; tick <= layout_.y.ticks_above; ++tick) {
    // Tick 0 is level with the x axis. Where that axis continues to the left of the origin, its
    // line would cross the number.
    const bool x_axis_runs_through = tick == 0 && layout_.x.ticks_below > 0;
    if (x_axis_runs_through) continue;
    labels.Write(YTickLabel(tick),
                 {layout_.origin.x - kFromAxis, layout_.YOfTick(tick) - kChartTextHeight / 2},
                 Anchor::Right);
  }
}

// Labels one side of the origin, or only its end where labels are wider than the ticks are apart.
void ChartView::DrawXLabels(LabelWriter& labels, int outermost_tick) const {
  platform::TextMeasurer& measurer = labels.measurer();
  const int count = std::abs(outermost_tick);
  const int width = measurer.TextExtent(XTickLabel(outermost_tick, measurer)).width;
  // The outermost label is measured on behalf of all on its side. With 4 ticks, a crowded side
  // shows tick 4 alone, and any other side goes from 0 to 4.
  const bool crowded = width >= layout_.x.tick_spacing - kChartGap;

  std::u16string previous;
  for (int i = crowded ? count : 0; i <= count; ++i) {
    const int tick = outermost_tick < 0 ? -i : i;
    const bool y_axis_runs_through = tick == 0 && layout_.y.ticks_below > 0;
    const bool belongs_to_other_side = tick == 0 && outermost_tick < 0;
    if (y_axis_runs_through || belongs_to_other_side) continue;
    std::u16string text = XTickLabel(tick, measurer);
    // Neighbouring ticks can read the same, for instance when a date format shows less detail than
    // the step between them. The text is then written only at the first of them.
    if (text == previous) continue;
    labels.Write(text, {layout_.XOfTick(tick), layout_.origin.y + kChartGap}, Anchor::Center);
    previous = std::move(text);
  }
}

void ChartView::DrawGroupLabels(LabelWriter& labels) const {
  // The next label on the same line is `lines` groups away when labels are staggered, or `stride`
  // groups away when some are left out. Groups 30 wide on 2 lines thus leave 60, less the gap.
  const auto [lines, stride] = layout_.group_labels;
  // Labels on one line keep a gap between them.
  const int room = TruncateToInt(std::max(lines, stride) * layout_.group_width) - kChartGap;
  for (int group = 0, written = 0; group < SeriesCount(); group += stride, ++written) {
    const int line = lines - 1 - written % lines;
    const int y = layout_.origin.y + kChartGap + line * kChartTextHeight;
    labels.Write(ShortenToWidth(series_[group].GetLabel().text, room, labels.measurer()),
                 {layout_.CenterOfGroup(group), y}, Anchor::Center);
  }
}

}  // namespace qalt
