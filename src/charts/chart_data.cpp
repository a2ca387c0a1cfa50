// Which cells a chart plots, and which name them.
#include <algorithm>

#include "charts/chart_colors.h"
#include "charts/chart_view.h"
#include "model/foundation/text.h"
#include "model/workbook.h"
#include "resources/strings.h"

namespace qalt {

// Keeps the whole selection and, apart from it, the part that is plotted. With A1:D5 selected and
// A1 blank, row 1 and column A are labels and the data is B2:D5.
void ChartView::SetRange(const CellRange& range) {
  const Sheet& sheet = ActiveSheet();
  // A chart is often stored in the corner of its own data.
  const bool corner_is_blank = !sheet.HasValue(range.first()) || CellHasTask(sheet, range.first());
  whole_range_ = data_range_ = range;
  for (const Axis axis : kBothAxes) {
    // Looks at the far end of the first row or column, as the corner says nothing about which of
    // the two holds labels.
    const auto line_end = CellPosition::On(axis, range.First(axis), range.Last(Across(axis)));
    const bool has_labels = corner_is_blank || sheet.GetValueType(line_end) == ValueKind::Text;
    // A single row or column is never taken for labels, so at least one line of data remains.
    if (has_labels && range.Count(axis) > 1) ++data_range_.First(axis);
  }
}

// A group cuts across the plotted series, whereas a line of an XY chart is one of them.
Axis ChartView::LineAxis() const {
  const Axis plotted = options.series_in_rows ? Axis::Rows : Axis::Columns;
  return options.IsXy() ? plotted : Across(plotted);
}

void ChartView::BuildSeries() {
  DeleteSeries();
  for (int line = 0; line < data_range_.Count(LineAxis()); ++line) AddSeries(line);
}

CellPosition ChartView::CellOf(int line, int point) const {
  const Axis axis = LineAxis();
  // `point` may also be kLabelIndex, which addresses the label cell of a line. That cell need not
  // be in the selection, so callers check.
  return CellPosition::On(axis, data_range_.First(axis) + line,
                          data_range_.First(Across(axis)) + point);
}

std::u16string ChartView::LabelText(CellPosition at) {
  std::u16string text = ActiveSheet().GetCellText(at);
  // A label cell reading "Sales:" names its series "Sales".
  if (text.ends_with(u':')) text.pop_back();
  return text;
}

std::u16string ChartView::GetCategoryLabel(int entry) const {
  const CellPosition at =
      options.IsXy() ? CellOf(entry + 1, kLabelIndex) : CellOf(kLabelIndex, entry);
  if (SelectionContains(at) && !ActiveSheet().GetCellText(at).empty()) return LabelText(at);
  return std::u16string(LoadString(StringId::ChartSeriesPrefix)) + IntToText(entry + 1);
}

platform::Color ChartView::SeriesColor(int entry) const {
  // With more entries than hues, neighbours share one.
  const int count = LegendEntryCount();
  // Three entries get hues 0, 80 and 160, which are red, green and blue. With 500 entries the
  // division comes last, because 240 / 500 would be 0 and give them all one hue.
  const int hue = count <= kHlsMax ? entry * (kHlsMax / count) : entry * kHlsMax / count;
  return HlsToRgb(hue, kHlsMax / 2, kHlsMax);
}

double ChartView::MaxValue() const {
  // Starting with the last line yields a value even if the loop has no line to visit. There must
  // be at least one series.
  double most = series_.back().MaxValue();
  for (int line = FirstPlottedLine(); line < SeriesCount(); ++line) {
    most = std::max(most, series_[line].MaxValue());
  }
  return most;
}

double ChartView::MinValue() const {
  double least = series_.back().MinValue();
  for (int line = FirstPlottedLine(); line < SeriesCount(); ++line) {
    least = std::min(least, series_[line].MinValue());
  }
  return least;
}

int ChartView::NonEmptySeriesCount() const {
  return static_cast<int>(std::ranges::count_if(
      series_, [](const ChartSeries& line) { return line.NonZeroCount() > 0; }));
}

std::optional<int> ChartView::XDateFormat() const {
  // The last x value alone decides whether the axis is labelled with dates, and in which format.
  const CellPosition last_x = CellOf(0, PointCount() - 1);
  if (ActiveSheet().GetValueType(last_x) != ValueKind::DateTime) return std::nullopt;
  return ActiveSheet().EffectiveFormat(last_x).number_format();
}

}  // namespace qalt
