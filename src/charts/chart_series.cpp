/*
 * Reads one line of the chart's data from the active sheet on demand: the extremes, the count and
 * the sum all go through GetValue, which asks the chart for the cell. Drawing code hands back
 * where each point went, and HitTest searches those rects.
 */
#include "charts/chart_series.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_view.h"
#include "model/foundation/text.h"
#include "model/workbook.h"

namespace qalt {

double ChartSeries::GetValue(int point) const {
  const CellValue value = ActiveSheet().GetCellValue(chart_->CellOf(index_, point));
  // Infinities and NaN also count as 0, which keeps them out of the scales and sums.
  return value.IsNumberOrDate() && std::isfinite(value.number()) ? value.number() : 0;
}

ChartSeries::Label ChartSeries::GetLabel() const {
  const CellPosition head = chart_->CellOf(index_, ChartView::kLabelIndex);
  if (!chart_->SelectionContains(head)) return {IntToText(index_ + 1)};
  return {ChartView::LabelText(head), ActiveSheet().HasValue(head)};
}

double ChartSeries::MaxValue() const {
  // Starting from a value rather than 0 lets a line of -5 and -2 have the maximum -2.
  double most = GetValue(0);
  for (int point = 1; point < chart_->PointCount(); ++point) most = std::max(most, GetValue(point));
  return most;
}

double ChartSeries::MinValue() const {
  double least = GetValue(0);
  for (int point = 1; point < chart_->PointCount(); ++point) {
    least = std::min(least, GetValue(point));
  }
  return least;
}

int ChartSeries::NonZeroCount() const {
  int count = 0;
  for (int point = 0; point < chart_->PointCount(); ++point) count += GetValue(point) != 0;
  return count;
}

double ChartSeries::AbsSum(double unit) const {
  double sum = 0;
  for (int point = 0; point < chart_->PointCount(); ++point) {
    // Dividing before adding prevents overflow, and needs a unit other than 0. DrawPie adds the
    // same terms in the same order, so its last slice closes the circle.
    sum += std::abs(GetValue(point)) / unit;
  }
  return sum;
}

void ChartSeries::SetPointRect(int point, const platform::Rect& rect) {
  regions_.resize(chart_->SeriesPointCount());
  regions_[point] = rect;
}

std::optional<int> ChartSeries::HitTest(platform::Point at) const {
  const auto hit = std::ranges::find_if(
      regions_, [&](const platform::Rect& region) { return PointInRect(region, at); });
  if (hit == regions_.end()) return std::nullopt;
  return static_cast<int>(hit - regions_.begin());
}

}  // namespace qalt
