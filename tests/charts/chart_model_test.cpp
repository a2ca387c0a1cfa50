// Definitions, scales and the reading of cells, none of which needs a window.
#include <cfloat>
#include <cmath>

#include "charts/chart_colors.h"
#include "charts/chart_view.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

// Builds a chart from cells without drawing it.
class ChartModelTest : public WorkbookTest {
 protected:
  // The options come first, since the type and the direction of the series decide which cells are
  // labels and which are data.
  void Chart(std::string_view range, const ChartOptions& options = {}) {
    chart.options = options;
    chart.SetRange(Area(range));
    chart.BuildSeries();
  }

  // The legend's entries, then each line's label and values.
  std::string Described() const {
    // With series in rows the legend lists the rows and each line is a column. "Sales Ser2 |Q1 1
    // 0|Q2 2 -4" thus means Q1 with 1 for Sales and 0 for Ser2.
    std::string text;
    for (int i = 0; i < chart.LegendEntryCount(); ++i) {
      text += Narrow(chart.GetCategoryLabel(i)) + " ";
    }
    for (const ChartSeries& line : chart.series()) {
      text += "|" + Narrow(line.GetLabel().text);
      for (int i = 0; i < chart.PointCount(); ++i) {
        text += " " + Narrow(CellValue::Number(line.GetValue(i)).ToText());
      }
    }
    return text;
  }

  ChartView chart;
};

TEST_F(ChartModelTest, DefinitionHoldsWhatDiffersFromTheDefaults) {
  EXPECT_EQ(Narrow(chart.ToDefinitionText()), "");
  // Filled by position, so the order of the fields matters. Every value differs from its default,
  // which is why each one appears in the text; the x grid is the one line option that is off by
  // default.
  chart.options = {
      ChartType::XyLines, false, true, u"5\" nails", u"x", u"y", false, false, true, false, false};
  EXPECT_EQ(Narrow(chart.ToDefinitionText()),
            R"("Title:5"" nails","XTitle:x","YTitle:y","XYLines","Series:Columns","Legend",)"
            R"("Xaxis:No","Yaxis:No","Xgrid","Ygrid:No","AutoScale:No")");
}

TEST_F(ChartModelTest, AnyTitleSurvivesItsDefinition) {
  // Titles that look like values or items, which must still be read as titles.
  for (const char16_t* title : {u"Yes", u"no", u"Legend", u":", u"Xaxis:No"}) {
    chart.options = {.legend = true, .title = title, .x_title = title, .y_title = title};
    const ChartOptions written = chart.options;
    // "item","item": none of these titles holds a quote that would be doubled.
    const std::u16string text = chart.ToDefinitionText();
    chart.SetDefaults();
    // Starts behind the opening quote and steps over the three characters between items. After the
    // last item find returns npos, so min picks the closing quote, and the next start lies past
    // the end.
    for (size_t start = 1; start < text.size();) {
      const size_t end = std::min(text.find(u"\",\"", start), text.size() - 1);
      const std::u16string item = text.substr(start, end - start);
      EXPECT_TRUE(chart.ApplyDefinitionItem(item)) << Narrow(item);
      start = end + 3;
    }
    EXPECT_EQ(chart.options, written) << Narrow(text);
  }
}

TEST_F(ChartModelTest, ItemsAreAppliedOrRejected) {
  // 49 characters is the most a title may have. One more is rejected.
  const std::u16string longest(49, u'a');
  const struct {
    std::u16string item;
    // Left out for an item that is rejected. "Type:Donut" is accepted and changes nothing, while a
    // bare "Donut" is rejected.
    std::optional<ChartOptions> result;
  } cases[] = {
      {u"pie", ChartOptions{.type = ChartType::Pie}},
      {u"Type:xyLinesMarkers", ChartOptions{.type = ChartType::XyLinesMarkers}},
      {u"Type:Donut", ChartOptions{}},
      {u"LEGEND:yes", ChartOptions{.legend = true}},
      {u"ygrid:no", ChartOptions{.y_grid = false}},
      {u"series:COLUMNS", ChartOptions{.series_in_rows = false}},
      {u"XTitle:a:b", ChartOptions{.x_title = u"a:b"}},
      {u"Title:" + longest, ChartOptions{.title = longest}},
      {u"Title:a" + longest},
      {u"Title:No", ChartOptions{.title = u"No"}},
      {u"ytitle:YES", ChartOptions{.y_title = u"YES"}},
      {u"Title"},
      {u"Title:"},
      {u"Donut"},
      {u"Legend:"},
      {u"Legend:maybe"},
      {u"Legends"},
      {u""},
  };
  for (const auto& [item, result] : cases) {
    chart.SetDefaults();
    EXPECT_EQ(chart.ApplyDefinitionItem(item), result.has_value()) << Narrow(item);
    // A rejected item must leave the defaults untouched.
    EXPECT_EQ(chart.options, result.value_or(ChartOptions{})) << Narrow(item);
  }
}

TEST_F(ChartModelTest, LabelsAreToldFromData) {
  // The colon after a label is dropped, and text among the data counts as 0. A row without a label
  // is called Ser2 in the legend.
  PutRows("A1", {{"", "Q1", "Q2:"}, {"Sales:", "1", "=B2+1"}, {"", "text", "-4"}});
  PutRows("E1", {{"5", "6", "Q1"}, {"7", "8", "=1/0"}});
  Recalculate();

  Chart("A1:C3");
  EXPECT_EQ(Described(), "Sales Ser2 |Q1 1 0|Q2 2 -4");
  Chart("A1:C3", {.series_in_rows = false});
  EXPECT_EQ(Described(), "Q1 Q2 |Sales 1 2| 0 -4");
  // The first column now supplies the x values, so the legend keeps only Q2.
  Chart("A1:C3", {.type = ChartType::Xy, .series_in_rows = false});
  EXPECT_EQ(Described(), "Q2 |Q1 1 0|Q2 2 -4");
  EXPECT_EQ(chart.MaxValue(), 2);
  Chart("B2:C2");
  EXPECT_EQ(Described(), "Ser1 |1 1|2 2");
  // A single text in the top row makes the whole row labels, so 5 and 6 are names here and not
  // values. The error below Q1 counts as 0.
  Chart("E1:G2");
  EXPECT_EQ(Described(), "Ser1 |5 7|6 8|Q1 0");

  // A cell that holds a chart task is no data. Its row and column are cut from the range, which
  // leaves F2 of E1:F2.
  Put("E1", "Chart#Task:Chart()");
  Chart("E1:F2");
  EXPECT_EQ(chart.data_range(), Area("F2"));
  Chart("E1:E2");
  EXPECT_EQ(chart.data_range(), Area("E2"));
}

TEST_F(ChartModelTest, ExtremesAreThoseOfTheDataHoweverLarge) {
  // Both rows lie far from zero, so a search that began at 0 or at a fixed limit would return that
  // start instead of a value from the data.
  PutRows("A1", {{"1e60", "3e60"}, {"-1e60", "-3e60"}});
  Chart("A1:B1");
  EXPECT_EQ(chart.MinValue(), 1e60);
  Chart("A2:B2");
  EXPECT_EQ(chart.MaxValue(), -1e60);
}

TEST(AxisScaleTest, TakesRoundSteps) {
  const ChartOptions bar;
  const ChartOptions line{.type = ChartType::Line};
  const struct {
    double maximum;
    double minimum;
    ChartOptions options;
    // Step, then in third place the origin, then the steps above and below it. For -2 to -8 the
    // origin is -2 with three steps of 2 below. Bars from 50 to 100 start at 40, so that the
    // smallest still has a height.
    AxisScale scale;
  } cases[] = {
      {100, 50, line, {10, 0, 50, 5, 0}}, {100, 50, bar, {10, 0, 40, 6, 0}},
      {10, -5, line, {5, 0, 0, 2, 1}},    {12, 3, line, {5, 0, 0, 3, 0}},
      {1, 0, line, {0.5, 1, 0, 2, 0}},    {0.3, 0, line, {0.1, 2, 0, 3, 0}},
      {-2, -8, line, {2, 0, -2, 0, 3}},   {100, 50, {.auto_scale = false}, {50, 0, 0, 2, 0}},
      {7, 7, bar, {1, 0, 6, 1, 0}},       {7, 7, line, {1, 0, 7, 1, 0}},
      {-7, -7, line, {1, 0, -7, 0, 1}},   {0, 0, line, {1, 0, 0, 1, 0}},
  };
  for (const auto& [maximum, minimum, options, expected] : cases) {
    SCOPED_TRACE(testing::Message() << maximum << " " << minimum);
    AxisScale scale = ComputeAxisScale(maximum, minimum, options);
    // The step may differ by rounding, so it is compared loosely and then replaced, which lets the
    // other fields be compared exactly.
    EXPECT_DOUBLE_EQ(scale.step, expected.step);
    scale.step = expected.step;
    EXPECT_EQ(scale, expected);
  }
}

TEST(AxisScaleTest, SpansAnyValuesInAFewSteps) {
  std::vector<double> values;
  // Zero, values below the normal range, close neighbours of 1 and the largest double, each with
  // both signs. Their pairs include spans of zero and spans too wide for a double.
  for (const double value : {0.0, DBL_TRUE_MIN, 1e-308, 3e-308, 0.001, 1.0, 1 + DBL_EPSILON,
                             1 + 1e-12, 1e15, 1e60, 1e308, DBL_MAX}) {
    values.insert(values.end(), {value, -value});
  }
  for (const ChartType type : {ChartType::Bar, ChartType::Line}) {
    for (const double maximum : values) {
      for (const double minimum : values) {
        if (minimum > maximum) continue;
        SCOPED_TRACE(testing::Message() << maximum << " " << minimum);
        const AxisScale scale = ComputeAxisScale(maximum, minimum, {.type = type});
        ASSERT_TRUE(scale.step > 0 && std::isfinite(scale.step) && std::isfinite(scale.origin));
        ASSERT_GE(scale.TickCount(), 1);
        ASSERT_LE(scale.TickCount(), 14);
        // The ticks must reach both ends of the data, with a hundredth of a step allowed for
        // rounding.
        ASSERT_LE((maximum - scale.origin) / scale.step, scale.ticks_above + 0.01);
        ASSERT_GE((minimum - scale.origin) / scale.step, -scale.ticks_below - 0.01);
      }
    }
  }
}

TEST(ChartColorsTest, WalkAroundTheHueCircle) {
  using platform::Color;
  EXPECT_EQ(HlsToRgb(0, 120, 240), (Color{255, 0, 0}));
  // The hue circle has 240 units, so 48 is 72 degrees: a fifth of the way from yellow to green,
  // which leaves red at 204.
  EXPECT_EQ(HlsToRgb(48, 120, 240), (Color{204, 255, 0}));
  EXPECT_EQ(HlsToRgb(192, 120, 240), (Color{204, 0, 255}));
  // Lightness 180 of 240 is three quarters, which lifts red and green to half.
  EXPECT_EQ(HlsToRgb(160, 180, 240), (Color{128, 128, 255}));
  EXPECT_EQ(HlsToRgb(99, 120, 0), (Color{127, 127, 127}));
}

}  // namespace
}  // namespace qalt
