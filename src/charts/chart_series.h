// One row or column of a chart's data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace qalt {

class ChartView;

// In an XY chart, line 0 holds the x values and every other line is a plotted series. In the other
// kinds a line is one group along the x axis, or one pie, and has a point for each plotted series.
// It reads the active sheet, and copies nothing.
class ChartSeries {
 public:
  struct Label {
    std::u16string text;
    bool from_cell = false;
  };

  ChartSeries(const ChartView& chart, int index) : chart_(&chart), index_(index) {}

  // 0 for whatever is not a number or a date.
  double GetValue(int point) const;
  // From the label row or column; the line's number where there is none.
  Label GetLabel() const;
  double MaxValue() const;
  double MinValue() const;
  int NonZeroCount() const;
  // The largest absolute value. A sum that is counted in this unit cannot overflow.
  double Magnitude() const { return std::max(MaxValue(), -MinValue()); }
  double AbsSum(double unit) const;

  // Where the point was drawn.
  void SetPointRect(int point, const platform::Rect& rect);
  // The first point that was drawn there.
  std::optional<int> HitTest(platform::Point at) const;

 private:
  const ChartView* chart_;
  int index_;
  std::vector<platform::Rect> regions_;  // By point.
};

}  // namespace qalt
