// Fits a chart's plot and axes into the room that its title, legend and labels leave.
#include <algorithm>
#include <cmath>

#include "charts/chart_view.h"

namespace qalt {
namespace {

using platform::TextMeasurer;

int Spacing(int length, const AxisScale& scale) { return std::max(length, 0) / scale.TickCount(); }

}  // namespace

void ChartView::Layout(TextMeasurer& measurer) {
  // From the widest label of the y axis to the axis.
  constexpr int kYLabelRoom = 9;
  const int legend_width = RectWidth(layout_.legend_box);
  platform::Rect& plot = layout_.plot;

  plot = layout_.frame;
  if (options.type == ChartType::Pie) {
    plot = DeflateRect(plot, kChartGap, 0);
    plot.right -= legend_width;
    plot.top = layout_.title_box.bottom;
    return;
  }

  const ChartAxis& y = layout_.y = {ComputeAxisScale(MaxValue(), MinValue(), options)};
  int label_width = 0;
  for (int tick = -y.ticks_below; options.y_axis && tick <= y.ticks_above; ++tick) {
    label_width = std::max(label_width, measurer.TextExtent(YTickLabel(tick)).width);
  }
  plot.left += label_width + kYLabelRoom;
  plot.right -= legend_width > 0 ? legend_width + 2 * kChartGap : kChartGap;
  if (options.IsXy()) {
    LayOutXAxis(measurer);
  } else {
    LayOutGroups(measurer);
  }
  LayOutYAxis();
}

void ChartView::LayOutXAxis(TextMeasurer& measurer) {
  constexpr int kMargin = 5;
  platform::Rect& plot = layout_.plot;
  ChartAxis& x = layout_.x;
  x = {ComputeAxisScale(series_[0].MaxValue(), series_[0].MinValue(), options)};
  layout_.x_date_format = XDateFormat();

  const auto overhang = [&](int tick) {
    return measurer.TextExtent(XTickLabel(tick, measurer)).width / 2;
  };
  // The labels of a y axis that stands inside the plot need no room at its left.
  if (x.ticks_below > 0) plot.left = layout_.frame.left + overhang(-x.ticks_below) + kMargin;
  x.tick_spacing = Spacing(RectWidth(plot) - overhang(x.ticks_above), x);
  layout_.origin.x = plot.left + x.LengthBelow();
  plot.right = layout_.origin.x + x.LengthAbove();
}

void ChartView::LayOutGroups(TextMeasurer& measurer) {
  // Longer labels are cut short, rather than take the place of their neighbours.
  constexpr int kLongestLabel = 50;
  // A label cut shorter shows too little of itself to be told from its neighbours.
  constexpr size_t kFewestLetters = 2;
  platform::Rect& plot = layout_.plot;
  plot.right = std::max(plot.right - kChartGap, plot.left + 1);
  layout_.origin.x = plot.left;
  layout_.group_width = static_cast<double>(RectWidth(plot)) / SeriesCount();

  const int widest = WidestLineLabel(measurer);
  if (widest < layout_.group_width) return;
  const int wanted = std::min(widest, kLongestLabel) + kChartGap;
  // Every group keeps a label, on up to three lines and cut short, while that leaves a few letters
  // of each: the fewest lines that give it its whole width, or else that few letters.
  const int least = WidestLineLabel(measurer, kFewestLetters) + kChartGap;
  GroupLabels& labels = layout_.group_labels;
  for (const int needed : {wanted, least}) {
    labels.lines = 2;
    while (labels.lines < GroupLabels::kMostLines && needed > labels.lines * layout_.group_width) {
      ++labels.lines;
    }
    if (needed <= labels.lines * layout_.group_width) return;
  }
  labels.lines = 1;
  labels.stride = TruncateToInt(std::ceil((wanted + kChartGap) / layout_.group_width));
}

void ChartView::LayOutYAxis() {
  constexpr int kTopMargin = 8;
  constexpr int kBottomMargin = 3;
  ChartAxis& y = layout_.y;

  // Below the plot stand the x title and, unless the x axis runs higher up, that axis's labels.
  platform::Rect& plot = layout_.plot;
  plot.bottom -= kChartTextHeight + kBottomMargin;
  if (options.x_axis && y.ticks_below == 0) {
    // A second line of labels takes the x title's place, unless there is a title.
    const bool has_title = !options.x_title.empty();
    if (has_title) plot.bottom -= kBottomMargin;
    const int title_line = has_title ? 0 : 1;
    plot.bottom -= std::max(layout_.group_labels.lines - title_line, 1) * kChartTextHeight;
  }
  y.tick_spacing = Spacing(plot.bottom - layout_.title_box.bottom - kTopMargin, y);
  layout_.origin.y = plot.bottom - y.LengthBelow();
  plot.top = layout_.origin.y - y.LengthAbove();
}

// Of very many lines only a few have their labels shown, so a sample of them will do.
int ChartView::WidestLineLabel(TextMeasurer& measurer, size_t letters) const {
  constexpr int kSampleSize = 100;
  constexpr std::u16string_view kEllipsis = u"\u2026";
  int widest = 0;
  for (int line = SeriesCount() - 1; line >= 0; line -= 1 + SeriesCount() / kSampleSize) {
    std::u16string text = series_[line].GetLabel().text;
    if (text.size() > letters) text.erase(letters).append(kEllipsis);
    widest = std::max(widest, measurer.TextExtent(text).width);
  }
  return widest;
}

std::u16string ChartView::XTickLabel(int tick, TextMeasurer& measurer) const {
  const ChartAxis& x = layout_.x;
  const double value = x.ValueOfTick(tick);
  if (layout_.x_date_format && tick >= 0) {
    return FormatAxisDate(value, *layout_.x_date_format, measurer);
  }
  return FormatAxisNumber(value, x.decimals, NeedsShortForm(x.step, x.decimals));
}

std::u16string ChartView::YTickLabel(int tick) const {
  const ChartAxis& y = layout_.y;
  return FormatAxisNumber(y.ValueOfTick(tick), y.decimals, NeedsShortForm(y.step, y.decimals));
}

}  // namespace qalt
