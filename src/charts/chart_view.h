// The chart: its options, the cells that it plots, and its drawing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/chart_layout.h"
#include "charts/chart_options.h"
#include "charts/chart_series.h"
#include "charts/label_writer.h"
#include "model/cell_range.h"
#include "platform/window/device_context.h"

namespace qalt {

// Plots cells of the active sheet as they are at the moment of drawing. Each group of members names
// the file that defines it.
class ChartView {
 public:
  // The line, or the point of a line, that holds the labels.
  static constexpr int kLabelIndex = -1;

  ChartView() = default;
  // Its series point back at it.
  ChartView(const ChartView&) = delete;
  ChartView& operator=(const ChartView&) = delete;

  // ---- Options (chart_definition.cpp)

  void SetDefaults() { options = {}; }
  // The options that differ from the defaults, as the arguments of a call of Chart.
  std::u16string ToDefinitionText() const;
  // False, with nothing changed, for an item that means nothing.
  bool ApplyDefinitionItem(std::u16string_view item);

  // ---- Data (chart_data.cpp)

  // Tells the range's label row and label column from its data.
  void SetRange(const CellRange& range);
  // With its labels. It outlasts the chart, as the range of the last one.
  const std::optional<CellRange>& whole_range() const { return whole_range_; }
  const CellRange& data_range() const { return data_range_; }
  bool SelectionContains(CellPosition at) const {
    return whole_range_ && whole_range_->Contains(at);
  }

  // Makes a series of every line of the data, as the options are now. What follows needs them.
  void BuildSeries();
  void DeleteSeries() { series_.clear(); }
  const std::vector<ChartSeries>& series() const { return series_; }

  CellPosition CellOf(int line, int point) const;
  // What the cell shows, without a colon at its end.
  static std::u16string LabelText(CellPosition at);
  int PointCount() const { return data_range_.Count(Across(LineAxis())); }
  int SeriesPointCount() const { return PointCount(); }
  int LegendEntryCount() const { return options.IsXy() ? SeriesCount() - 1 : PointCount(); }
  std::u16string GetCategoryLabel(int entry) const;
  platform::Color SeriesColor(int entry) const;
  // The x values of an XY chart take no part.
  double MaxValue() const;
  double MinValue() const;
  int NonEmptySeriesCount() const;
  bool HasSomethingToPlot() const { return NonEmptySeriesCount() > FirstPlottedLine(); }

  // ---- Drawing (chart_drawing.cpp)

  // Draws a chart that has something to plot into a blank frame whose top left corner is (0, 0).
  void Draw(platform::DeviceContext& dc, const platform::Rect& frame);
  const ChartLayout& layout() const { return layout_; }
  // The labels of the axes and the captions of the pies, as last drawn.
  const std::vector<WrittenLabel>& labels() const { return labels_; }
  // What was drawn there; empty for nothing.
  std::u16string DescribePoint(platform::Point at) const;

  ChartOptions options;

 private:
  // chart_data.cpp
  Axis LineAxis() const;
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  int FirstPlottedLine() const { return options.IsXy() ? 1 : 0; }
  void AddSeries(int line) { series_.emplace_back(*this, line); }
  std::optional<int> XDateFormat() const;

  // chart_drawing.cpp
  void DrawTitle(platform::DeviceContext& dc);
  void DrawLegend(platform::DeviceContext& dc);
  int LegendTextWidth(platform::TextMeasurer& measurer, int entries) const;

  // chart_layout.cpp
  void Layout(platform::TextMeasurer& measurer);
  void LayOutXAxis(platform::TextMeasurer& measurer);
  void LayOutGroups(platform::TextMeasurer& measurer);
  void LayOutYAxis();
  // Of the labels cut to their first `letters` and an ellipsis, where they are longer.
  int WidestLineLabel(platform::TextMeasurer& measurer,
                      size_t letters = std::u16string::npos) const;
  std::u16string XTickLabel(int tick, platform::TextMeasurer& measurer) const;
  std::u16string YTickLabel(int tick) const;

  // chart_axes.cpp
  void DrawGrid(platform::DeviceContext& dc) const;
  void DrawAxes(platform::DeviceContext& dc) const;
  void DrawAxisLabels(platform::DeviceContext& dc);
  void DrawYLabels(LabelWriter& labels) const;
  void DrawXLabels(LabelWriter& labels, int outermost_tick) const;
  void DrawGroupLabels(LabelWriter& labels) const;
  int GroupMarkStride() const;

  // chart_plots.cpp
  void DrawBars(platform::DeviceContext& dc);
  void DrawLines(platform::DeviceContext& dc, bool markers);
  void DrawXY(platform::DeviceContext& dc, bool lines, bool markers);

  // chart_pies.cpp
  void DrawPies(platform::DeviceContext& dc);
  void DrawPie(platform::DeviceContext& dc, const ChartSeries& line, platform::Point center,
               int radius) const;

  std::optional<CellRange> whole_range_;
  CellRange data_range_;
  std::vector<ChartSeries> series_;
  ChartLayout layout_;
  std::vector<WrittenLabel> labels_;
};

// Draws the text in a box whose bottom right corner is `at`, as far as that keeps it in the frame.
void DrawReadoutBox(platform::DeviceContext& dc, platform::Point at, std::u16string_view text,
                    const platform::Rect& frame);

}  // namespace qalt
