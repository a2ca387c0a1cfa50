// Charts as the user meets them: drawn in their dialog, and stored in cells.
#include "charts/chart_commands.h"
#include "resources/dialogs/chart.h"
#include "support/app_test.h"

namespace qalt {
namespace {

using platform::kCancel;
using platform::kOk;
using Option = ChartOptionsControl;
using Texts = std::vector<std::string>;

// Opens charts over a small table and reads the layout, labels, options or stored cell while the
// dialog is up. The table has Tea and Milk as rows and Q1 and Q2 as columns, with one negative
// value.
class ChartDialogTest : public AppTest {
 protected:
  ChartDialogTest() {
    TestDocument::PutRows("A1", {{"", "Q1", "Q2"}, {"Tea", "30", "10"}, {"Milk", "-10", "20"}});
  }

  // Opens the chart of the range with these options, and looks at it once it is drawn.
  void Inspect(const std::string& range, const ChartOptions& options,
               const std::function<void(ChartView&, const ChartLayout&)>& look) {
    ChartView& chart = CurrentChart();
    chart.options = options;
    // The look runs as a step between opening and closing, because the layout exists only once the
    // chart has been drawn. The options are set beforehand so that this drawing uses them.
    Play({"select " + range, Command::Chart, [&] { look(chart, chart.layout()); }, kOk});
  }

  // Ticks the box for saving before it fills in the target and the title. The first OK closes the
  // options, and the last step closes the chart.
  void SaveTo(const std::string& cell, const std::string& title, platform::Id close = kOk) {
    Play({"select A1:C3", Command::Chart, ChartControl::Options, Option::SaveToCell,
          Focus(Option::Target), "type " + cell, Focus(Option::Title), "type " + title, kOk,
          close});
  }
};

TEST_F(ChartDialogTest, NeedsASelectionOfModestSize) {
  const Step expect_open = [] { EXPECT_EQ(Top().dialog, kChartDialog.id); };
  // One cell is too little while no chart exists. A1:CV101 has 100 columns and 101 rows, so 10,100
  // cells, and is refused, while the 10,000 cells of A1:CV100 are accepted below.
  Play({"select B2", Command::Chart, "select A1:CV101", Command::Chart});
  EXPECT_EQ(TakeBoxes(),
            (Texts{"Please select the cells that contain the data and labels you want in the chart",
                   "The selection is to large"}));
  Play({"select A1:CV100", Command::Chart, expect_open, kOk});

  // B2 lies inside the last chart's range, so the command opens that chart again and selects its
  // whole range. F9 lies outside and gets the box.
  Play({"select A1:C3", Command::Chart, kOk, "select B2", Command::Chart, expect_open, kOk});
  EXPECT_EQ(Selected(), "A1:C3");
  Play({"select F9", Command::Chart});
  EXPECT_EQ(TakeBoxes().size(), 1);
}

TEST_F(ChartDialogTest, ReadoutTellsWhatIsDrawnThere) {
  Inspect("A1:C3", {.legend = true, .title = u"Sales"}, [](ChartView& chart, const auto& layout) {
    const auto at = [&](double group, double value) {
      return Narrow(chart.DescribePoint({layout.XOfGroup(group), layout.YOfValue(value)}));
    };
    // The share is taken of the sum of absolute values in the group. For Q1 that is 30 + 10 = 40,
    // so Tea has 75% and Milk -25%; for Q2 it is 20 of 30.
    EXPECT_EQ(at(0.3, 29), "Tea: 30.00 (75.00%)");
    EXPECT_EQ(at(0.8, -9), "Milk: -10.00 (-25.00%)");
    EXPECT_EQ(at(1.8, 1), "Milk: 20.00 (66.67%)");
    // Tea's bar in Q2 ends at 10, so a point at 11 is above it and has no readout.
    EXPECT_EQ(at(1.3, 11), "");
    EXPECT_EQ(Narrow(chart.DescribePoint({5, 5})), "Title");
    EXPECT_EQ(Narrow(chart.DescribePoint({layout.legend_box.left, layout.legend_box.top})),
              "Legend");
  });
  for (const ChartType type : {ChartType::Xy, ChartType::XyLines}) {
    Inspect("A1:C3", {.type = type}, [&](ChartView& chart, const auto& layout) {
      // Tea gives the x values and Milk the y values, so the first point is (30, -10). Only the
      // type with markers has something to read out there.
      EXPECT_EQ(Narrow(chart.DescribePoint({layout.XOfValue(30), layout.YOfValue(-10)})),
                type == ChartType::Xy ? "Milk: x=30.00 y=-10.00" : "");
    });
  }
}

TEST_F(ChartDialogTest, PlotStaysInItsFrameWhateverTheData) {
  const std::string wide(300, 'W');
  // The distance from -1.7e308 to 1.7e308 does not fit a double, nor does the sum of two 1e308, so
  // scaling has to avoid both. The labels of 300 characters compete with the plot for room.
  TestDocument::PutRows("E1",
                        {{"", wide, wide}, {wide, "1.7e308", "-1.7e308"}, {"b", "1e308", "1e308"}});
  // The first two rows hold values near the smallest normal double, and the last two are all
  // equal, which leaves no span to divide by.
  TestDocument::PutRows("E5", {{"1e-308", "3e-308"}, {"2e-308", "1e-308"}, {"7", "7"}, {"7", "7"}});
  for (int row = 10; row < 1000; ++row) {
    for (const int column : {0, 1}) ActiveSheet().SetCell({row, column}, CellValue::Number(row), 0);
  }
  for (const char* range : {"E1:G3", "E5:F6", "E7:F8", "A11:B1000"}) {
    for (int type = 0; type < kChartTypeCount; ++type) {
      for (const bool in_rows : {true, false}) {
        SCOPED_TRACE(testing::Message() << range << " " << type << " " << in_rows);
        Inspect(range, {ChartType{type}, in_rows, true}, [](ChartView&, const auto& layout) {
          // A rectangle that equals its intersection with the frame lies wholly inside it.
          EXPECT_EQ(IntersectRects(layout.plot, layout.frame), layout.plot);
          EXPECT_EQ(IntersectRects(layout.legend_box, layout.frame), layout.legend_box);
          EXPECT_GT(RectWidth(layout.plot), RectWidth(layout.frame) / 3);
        });
      }
    }
  }
}

TEST_F(ChartDialogTest, EveryLabelShowsOnEveryScreen) {
  // Not const, because the second half of the test puts other labels here and the check below
  // reads them by reference.
  std::vector<std::string> long_labels = {"First label that is long", "Second label that is long",
                                          "Third label that is long", "Fourth label that is long"};
  // Whole, or the start of it and an ellipsis, and clear of every other label.
  const auto expect_shown = [&](const ChartView& chart) {
    const std::vector<WrittenLabel>& labels = chart.labels();
    for (const std::string& label : long_labels) {
      EXPECT_TRUE(std::ranges::any_of(labels, [&](const WrittenLabel& written) {
        const std::string text = Narrow(written.text);
        // The ellipsis takes several bytes, hence its size and not 1. For a text shorter than that
        // the count wraps round and substr returns the whole text, but kept is used only once the
        // ending has been confirmed.
        const std::string kept = text.substr(0, text.size() - std::string("\u2026").size());
        return text == label ||
               (text.ends_with("\u2026") && kept.size() > 1 && label.starts_with(kept));
      })) << label;
    }
    for (size_t i = 0; i < labels.size(); ++i) {
      for (size_t j = i + 1; j < labels.size(); ++j) {
        // The boxes are shrunk slightly first, so labels that merely touch do not count as
        // overlapping.
        EXPECT_FALSE(
            RectsOverlap(DeflateRect(labels[i].box, 0, 2), DeflateRect(labels[j].box, 0, 2)))
            << Narrow(labels[i].text) << " and " << Narrow(labels[j].text);
      }
    }
  };
  for (const platform::Size screen : {platform::kKeyboardScreen, kKeypadScreen, {176, 220}}) {
    SCOPED_TRACE(screen.width);
    // A restart begins with an empty workbook, so the table is written again for every screen.
    Restart(screen);
    TestDocument::PutRows("A1",
                          {{"", long_labels[0], long_labels[1], long_labels[2], long_labels[3]},
                           {"Tea", "30", "10", "25", "12"},
                           {"Milk", "-10", "20", "15", "5"}});
    Inspect("A1:E3", {}, [&](ChartView& chart, const auto&) { expect_shown(chart); });
    Inspect("A1:E3", {.type = ChartType::Pie},
            [&](ChartView& chart, const auto&) { expect_shown(chart); });
  }

  // Wide numbers and a wide legend leave the groups a few pixels each.
  long_labels = {"Northern territories and islands", "Southern coastal provinces",
                 "Eastern mountain districts"};
  for (const platform::Size screen : {platform::kKeyboardScreen, kKeypadScreen, {176, 220}}) {
    Restart(screen);
    TestDocument::PutRows("A1", {{"", long_labels[0], long_labels[1], long_labels[2]},
                                 {"Population count", "125000", "98000", "64000"},
                                 {"Households", "5", "20", "15"}});
    for (const ChartType type : {ChartType::Bar, ChartType::Line, ChartType::LineMarkers}) {
      SCOPED_TRACE(testing::Message() << screen.width << " " << static_cast<int>(type));
      Inspect("A1:D3", {.type = type, .legend = true},
              [&](ChartView& chart, const auto&) { expect_shown(chart); });
    }
  }
}

TEST_F(ChartDialogTest, StoredChartOpensAgainFromItsCell) {
  // Two Right keys take the type from the default to LineMarkers, and one more sets the series to
  // columns. The legend is switched on and automatic scaling off. Cancel closes only the chart,
  // since the options were already accepted.
  Play({"select A1:C3", Command::Chart, "key Right Right", ChartControl::Options,
        Option::SaveToCell, Focus(Option::Target), "type Sheet2!B2", Focus(Option::Title),
        "type =5\" \"),Clear(", Focus(Option::SeriesIn), "key Right", Option::Legend,
        Option::AutoScale, kOk, kCancel});
  const ChartOptions stored{.type = ChartType::LineMarkers,
                            .series_in_rows = false,
                            .legend = true,
                            .title = u"=5\" \"),Clear(",
                            .auto_scale = false};
  EXPECT_EQ(CurrentChart().options, stored);
  // The title becomes the text of the empty cell and stays text despite its equals sign. Inside
  // the task its quotes are doubled, and the range names its sheet because the cell is on another
  // one.
  EXPECT_EQ(
      Narrow(TestDocument::Value("Sheet2!B2").GetString()),
      "=5\" \"),Clear(#Icon:5#Task:Sel(Sheet1!$A$1:$C$3)\r\n"
      R"x(Chart("Title:=5"" ""),Clear(","LineMarkers","Series:Columns","Legend","AutoScale:No"))x");

  const std::string path = sandbox.HostPath("chart.qx");
  Play({"save " + path});
  // Drops the current chart, so the options checked below can come only from the stored cell.
  Restart();
  Play({"open " + path, "select Sheet2!B2", "key Enter",
        [&] {
          EXPECT_EQ(CurrentChart().options, stored);
          EXPECT_EQ(ActiveSheet().index, 0);
          EXPECT_EQ(Selected(), "A1:C3");
        },
        ChartControl::Options, [] { EXPECT_EQ(Text(Option::Target), "Sheet2!B2"); }, kCancel, kOk});
  // Opened from the menu, the chart no longer belongs to a cell and offers no target.
  Play({Command::Chart, ChartControl::Options, [] { EXPECT_EQ(Text(Option::Target), ""); }, kCancel,
        kOk});
  EXPECT_EQ(TakeBoxes(), Texts{});
}

TEST_F(ChartDialogTest, StoringKeepsTheCellsTextAndCanBeUndone) {
  // The cell already has text and a task. Storing keeps "Look", replaces the task, and is undone
  // in a single step.
  Play({"enter E1 Look#Task:Zoom()"});
  SaveTo("E1", "Sales");
  EXPECT_EQ(Narrow(TestDocument::Value("E1").GetString()),
            "Look#Icon:5#Task:Sel($A$1:$C$3)\r\nChart(\"Title:Sales\")");
  Play({Command::Undo});
  EXPECT_EQ(Narrow(TestDocument::Value("E1").GetString()), "Look#Task:Zoom()");
}

TEST_F(ChartDialogTest, TitleCannotBecomeTheTask) {
  // In an empty cell the title is also the cell's text, where "#Task:" could be taken for the
  // start of the task. The extracted source must still begin with Sel.
  SaveTo("E1", "a#Task:Clear()");
  EXPECT_EQ(Narrow(ExtractCellTaskSource(TestDocument::Value("E1").GetString())),
            "Sel($A$1:$C$3)\r\nChart(\"Title:a#Task:Clear()\")");
}

TEST_F(ChartDialogTest, TargetMustBeOneCellThatMayChange) {
  // OK is refused twice, first without a target and then with two cells. The focus goes to the
  // target, so the typing needs no Focus step. Cancel then discards the legend as well.
  Play({"select A1:C3", Command::Chart, ChartControl::Options, Option::SaveToCell, Option::Legend,
        kOk, "type E1:E2", kOk, [] { EXPECT_EQ(Top().focus, Option::Target); }, kCancel, kOk});
  EXPECT_EQ(TakeBoxes(), Texts(2, "Reference expected"));
  EXPECT_EQ(CurrentChart().options, ChartOptions{});

  TestDocument::sheet(1).is_protected = true;
  SaveTo("Sheet2!A1", "Sales");
  EXPECT_EQ(TakeBoxes().size(), 1);
  // A refused store must leave no step to undo.
  EXPECT_FALSE(App().history.CanUndo());
}

TEST_F(ChartDialogTest, TaskCommandStartsFromTheDefaultsAndTheFirstItemWins) {
  // Set so that the task has something to reset: the legend must be gone afterwards. Donut is no
  // type and is passed over, and Bar comes too late after Pie.
  CurrentChart().options.legend = true;
  Play({"select A1:C3", R"(task Chart("Pie", "Donut", "Bar"))",
        [] { EXPECT_EQ(Text(ChartControl::Type), "Pie"); }, kOk});
  EXPECT_EQ(CurrentChart().options, ChartOptions{.type = ChartType::Pie});
  // An error in an argument becomes the result, so the box shows it and no chart opens.
  Play({"task MsgBox(Chart(1/0))"});
  EXPECT_EQ(TakeBoxes(), Texts{"!!Div0"});
}

}  // namespace
}  // namespace qalt
