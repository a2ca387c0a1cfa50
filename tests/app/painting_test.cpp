/*
 * Sets up cells, formats, rules and filters, lets the application paint them and checks the
 * picture by its pixels. Positions are counted from a cell's corner, so negative offsets reach the
 * gridlines and neighbours before it. The last test takes another way: it makes random sheets and
 * moves, and compares the picture left after each move with a full repaint.
 */
#include <random>

#include "support/app_test.h"

namespace qalt {
namespace {

namespace automation = platform::automation;
using platform::Color;
using platform::kBlack;
using platform::kLightGray;
using platform::kWhite;

// The palette index that has to show as kRed, so the two can only be changed together.
constexpr int kRedIndex = 10;
constexpr Color kRed{255, 0, 0};

class PaintingTest : public AppTest {
 protected:
  static void Format(const CellRange& range, const CellFormat& format, const FormatMask& mask) {
    ActiveSheet().ApplyFormatToRange(range, {format, mask});
  }
  static void Fill(const CellRange& range, int color) {
    Format(range, CellFormat().SetFillPattern(kSolidFill).SetPatternColor(color),
           {FormatFlag::FillPattern, FormatFlag::PatternColor});
  }
  static void Align(const CellRange& range, HorizontalAlign align) {
    Format(range, CellFormat().SetHorizontalAlign(align), {FormatFlag::HorizontalAlign});
  }
  static void Border(const CellRange& range, Edge edge) {
    // The mask covers all four sides while the format sets one, so the other three go back to the
    // style of a fresh format.
    Format(range, CellFormat().SetBorderStyle(edge, kThinLine),
           {FormatFlag::LeftStyle, FormatFlag::RightStyle, FormatFlag::TopStyle,
            FormatFlag::BottomStyle});
  }
  static void AddList(const CellRange& range, std::u16string message = {}) {
    ValidationRule rule;
    rule.SetType(ValidationType::List);
    rule.input_title = u"Title";
    rule.input_message = std::move(message);
    ActiveSheet().validations.Add(std::move(rule), range, 0);
  }

  static automation::Pixels Repainted() {
    // Without this the picture would show what earlier partial painting left behind.
    App().InvalidateView(Repaint::Full);
    return automation::GrabClientArea();
  }
  // A pixel counted from the cell's top left corner.
  static Color PixelOf(std::string_view cell, int dx, int dy) {
    const automation::Pixels pixels = Repainted();
    const platform::Point corner = App().PointOfCell(At(cell));
    return pixels.At({corner.x + dx, corner.y + dy});
  }
  // The top pixel of the gridline on the cell's left.
  static Color LeftGridline(std::string_view cell) { return PixelOf(cell, -1, 0); }
  // How many pixels of the colour the cell has inside its gridlines.
  static int Count(std::string_view cell, Color color) {
    const automation::Pixels pixels = Repainted();
    // The cell has to be on screen, as there is no rectangle for one outside the view.
    const platform::Rect rect = *App().RangeToClippedPixels(Area(cell));
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) count += pixels.At({x, y}) == color;
    }
    return count;
  }
  static bool IsBlank(std::string_view cell) {
    const platform::Rect rect = *App().RangeToClippedPixels(Area(cell));
    return Count(cell, kWhite) == RectWidth(rect) * RectHeight(rect);
  }

  void FurnishAtRandom();
  std::vector<Step> RandomSteps();
  // Gives 0 to limit - 1, so the limit must be above 0.
  int Below(int limit) { return static_cast<int>(random_() % limit); }
  // The first cell lies in the first 40 rows and 14 columns. The argument limits the size each
  // way: 1 always gives a single cell, and 3 gives up to three rows and columns.
  CellRange RandomRange(int largest) {
    const CellPosition first{Below(40), Below(14)};
    return CellRange::Between(first, {first.row + Below(largest), first.column + Below(largest)});
  }

  std::mt19937 random_;
};

TEST_F(PaintingTest, TextRunsAcrossEmptyNeighboursUntilAValue) {
  const std::string text(30, 'n');
  TestDocument::PutRows("A3",
                        {{text, "", "1"}, {"", "", text}, {"", "123456789012345678"}, {"", "ab"}});
  Align(Area("C4"), HorizontalAlign::Right);
  Align(Area("B6:C6"), HorizontalAlign::CenterAcrossSelection);

  // Text in A3 runs over the empty B3, and the gridline between them goes, but the value in C3
  // stops it. Text aligned right runs the other way, from C4 into B4. The long number in B5 does
  // not run into A5. The short text in row 6 is centred over B6:C6 as if they were one cell.
  EXPECT_FALSE(IsBlank("B3"));
  EXPECT_EQ(LeftGridline("B3"), kWhite);
  EXPECT_EQ(LeftGridline("C3"), kLightGray);
  EXPECT_TRUE(IsBlank("D3"));
  EXPECT_FALSE(IsBlank("B4"));
  EXPECT_TRUE(IsBlank("D4"));
  EXPECT_TRUE(IsBlank("A5"));
  EXPECT_FALSE(IsBlank("C6"));
  EXPECT_EQ(LeftGridline("C6"), kWhite);
}

TEST_F(PaintingTest, HiddenZerosAndTaskMarkersDrawNothing) {
  TestDocument::PutRows("A3", {{"0", "=\"0\"", "#Task:1", "#Icon:2#Task:1"}});
  TestDocument::Recalculate();
  EXPECT_FALSE(IsBlank("A3"));
  ActiveSheet().show_zero_values = false;
  // Only the number 0 disappears. The formula in B3 gives the text "0", which stays, and a task
  // marker shows something only if it names an icon.
  EXPECT_TRUE(IsBlank("A3"));
  EXPECT_FALSE(IsBlank("B3"));
  EXPECT_TRUE(IsBlank("C3"));
  EXPECT_FALSE(IsBlank("D3"));
}

TEST_F(PaintingTest, WrappedTextTakesLinesInItsFontsColour) {
  TestDocument::PutRows("A3", {{"MMM MMM MMM", "", "MMM"}});
  // Gives the row room for all the lines, since a clipped line would spoil the count of pixels
  // below.
  ActiveSheet().SetRowHeight(2, 900, true);
  ActiveSheet().ApplyFormatToRange(Area("A3:C3"),
                                   {CellFormat().SetWrap(true),
                                    {FormatFlag::Wrap, FormatFlag::Font},
                                    {.color = kRedIndex, .weight = platform::kBoldWeight},
                                    {FontFlag::Color, FontFlag::Bold}});
  EXPECT_TRUE(IsBlank("B3"));
  EXPECT_GT(Count("C3", kRed), 0);
  // Three times the red of a single word means that all three words are drawn in full inside A3,
  // and the blank B3 shows that none ran over.
  EXPECT_EQ(Count("A3", kRed), 3 * Count("C3", kRed));
}

TEST_F(PaintingTest, FillsAndBordersTakeTheGridlines) {
  Fill(Area("B3"), kRedIndex);
  Border(Area("B5"), Edge::Left);
  Border(Area("C5"), Edge::Bottom);
  Fill(Area("C6"), kRedIndex);
  Fill(Area("B8"), kRedIndex);
  ActiveSheet().MergeArea(Area("B8:C9"));

  // A fill also covers the gridlines around its cell, on the left and top as well as the right. A
  // border goes over a fill: the bottom line of C5 stays black above the red C6. Inside the merged
  // area no gridline is left, so the corner of C9 is red.
  EXPECT_EQ(PixelOf("B3", -1, -1), kRed);
  EXPECT_EQ(LeftGridline("C3"), kRed);
  EXPECT_EQ(LeftGridline("B5"), kBlack);
  EXPECT_EQ(PixelOf("C6", 5, -1), kBlack);
  EXPECT_EQ(PixelOf("B8", -1, -1), kRed);
  EXPECT_EQ(PixelOf("C9", -1, -1), kRed);
  ActiveSheet().show_gridlines = false;
  // This pixel is the lower right corner of the merged area, which the fill covers even without
  // gridlines. The one for D11 touches no fill and turns white.
  EXPECT_EQ(PixelOf("D10", -1, -1), kRed);
  EXPECT_EQ(PixelOf("D11", -1, -1), kWhite);
}

TEST_F(PaintingTest, TheSelectionIsInvertedAroundItsActiveCell) {
  Play({"select B2:C3"});
  // The active cell keeps its own colours while the rest of the range is inverted. The frame lies
  // outside the cells, which is why it is looked for 2 pixels left of B2.
  EXPECT_EQ(PixelOf("B2", 8, 8), kWhite);
  EXPECT_EQ(PixelOf("C3", 8, 8), kBlack);
  EXPECT_EQ(PixelOf("B2", -2, 8), kBlack);
  EXPECT_EQ(PixelOf("D4", 8, 8), kWhite);
}

TEST_F(PaintingTest, AFilterThatHidesRowsHasABlueArrow) {
  constexpr Color kBlue{0, 0, 255};
  ActiveSheet().auto_filter.SetRange(Area("B3:C9"));
  // Columns count from 0, so the criterion belongs to C. B has a button without blue, and D lies
  // outside the filter's range.
  ActiveSheet().auto_filter.SetCriterion(2, {.kind = FilterKind::Blanks});
  EXPECT_EQ(Count("B3", kBlue), 0);
  EXPECT_GT(Count("B3", kLightGray), 0);
  EXPECT_GT(Count("C3", kBlue), 0);
  EXPECT_TRUE(IsBlank("D3"));
}

TEST_F(PaintingTest, TheActiveCellShowsItsRulesButtonAndMessage) {
  AddList(Area("B2:B3"), u"Pick one");
  Play({"key Right Down"});
  EXPECT_EQ(Top().tip, u"Title\r\n\r\nPick one");
  // The button is drawn in the cell to the right of the active one. It goes away when more than
  // one cell is selected, and the message goes when the active cell leaves the rule.
  EXPECT_GT(Count("C2", kLightGray), 50);
  Play({"select B2:B3"});
  EXPECT_EQ(Count("C2", kLightGray), 0);
  Play({"key Left"});
  EXPECT_FALSE(Top().tip);
}

TEST_F(PaintingTest, TheInputTipKeepsToTheGridAndClearOfTheActiveCell) {
  Restart({176, 220});
  const std::u16string message =
      u"Type the number printed at the top of the order form, without spaces.";
  AddList(Area("B7"), message);
  // Three copies are too long for the small screen, so this text has to be cut and end in an
  // ellipsis, though it still shows more than one copy would hold.
  AddList(Area("B3"), message + message + message);
  const auto inside = [](const platform::Rect& rect, const platform::Rect& bounds) {
    return rect.left >= bounds.left && rect.top >= bounds.top && rect.right <= bounds.right &&
           rect.bottom <= bounds.bottom;
  };
  for (const char* cell : {"B7", "B3"}) {
    Play({"select " + std::string(cell)});
    const automation::WindowDescription top = Top();
    ASSERT_TRUE(top.tip) << cell;
    EXPECT_TRUE(inside(top.tip_rect, App().layout().cells_area)) << cell;
    // Compared as a string, because two character pointers would be compared by address.
    if (cell == std::string("B7")) {
      EXPECT_EQ(*top.tip, u"Title\r\n\r\n" + message);
      EXPECT_TRUE(
          IsRectEmpty(IntersectRects(top.tip_rect, *App().RangeToClippedPixels(Area(cell)))));
    } else {
      EXPECT_TRUE(top.tip->ends_with(u"\u2026")) << Narrow(*top.tip);
      EXPECT_GT(top.tip->size(), message.size());
    }
  }
}

void PaintingTest::FurnishAtRandom() {
  Sheet& sheet = ActiveSheet();
  const char* const texts[] = {"1234.5", "x", "a text that runs a long way over", "#Icon:5#Task:1"};
  for (int count = 0; count < 120; ++count) {
    TestDocument::Put(Narrow(CellToText(RandomRange(1).first())), texts[Below(std::size(texts))]);
  }
  for (int count = 0; count < 25; ++count) {
    Fill(RandomRange(3), kRedIndex + Below(6));
    Border(RandomRange(3), kAllEdges[Below(4)]);
    Align(RandomRange(4), HorizontalAlign{Below(7)});
  }
  for (int count = 0; count < 5; ++count) {
    const CellRange merged = RandomRange(5);
    // Merged areas must not overlap, so a range that touches an earlier one is skipped.
    if (!sheet.merged_areas.AnyIntersects(merged)) sheet.MergeArea(merged);
    const auto [row, column] = RandomRange(1).first();
    sheet.SetRowHidden(Below(40), true);
    sheet.SetRowHeight(row, 15 + Below(700), true);
    // The first factor is 0 in about one case of four, which leaves some columns without any
    // width.
    sheet.columns.SetWidth(column, column, Below(4) * Below(1500));
    AddList(RandomRange(3));
  }
  sheet.auto_filter.SetRange(RandomRange(6));
  if (Below(2)) {
    for (int line = 2; line < 30; ++line) {
      // For rows the level goes 0, 0, 0, 1, 1, 1, 2 and starts again, so that deeper groups lie
      // next to shallower ones.
      sheet.SetRowOutlineLevel(line, line % 7 / 3);
      sheet.columns.SetOutlineLevel(line, line, line % 3);
    }
    // The depths are read from the levels just set, so they have to come after the loop.
    sheet.outline_depth = {sheet.RowOutlineDepth(), sheet.ColumnOutlineDepth()};
  }
  for (const Axis axis : kBothAxes) {
    const int first = Below(2);
    const int last = first + Below(2);
    if (Below(2)) sheet.view[axis] = {true, first, last, last + 1};
  }
  sheet.zoom = std::array{100, 100, 70, 150}[Below(4)];
  sheet.show_headers = Below(4) > 0;
  sheet.show_gridlines = Below(4) > 0;
  App().InvalidateView(Repaint::Full);
}

std::vector<Step> PaintingTest::RandomSteps() {
  // Down and Right stand here twice, so the walk tends to drift away from A1 and makes the view
  // scroll.
  const char* const keys[] = {"Down", "Down", "Up",       "Right", "Right",
                              "Left", "Tab",  "PageDown", "Home"};
  switch (Below(12)) {
    case 0:
      return {
          std::array{Command::SelectCells, Command::SelectRows, Command::SelectColumns}[Below(3)]};
    case 1: return {"select " + Narrow(RandomRange(8).ToText())};
    case 2: return {"select Sheet2!B2", "select Sheet1!" + Narrow(RandomRange(1).ToText())};
    // Starts a formula and points down, so later steps also run while pointing, until this case
    // comes up again or another step ends it.
    case 3: return {App().editor.editing() ? "key Escape" : "key = Down"};
    case 4:
    case 5: {
      CellPosition top_left = App().TopLeftCell();
      int& line = top_left[kBothAxes[Below(2)]];
      // Shifts one axis by -3 to 3 lines and stops at 0. The line is a reference into the copy, so
      // the step below captures the changed position.
      line = std::max(line + Below(7) - 3, 0);
      return {[top_left] { App().SetTopLeftCell(top_left); }};
    }
    default: return {std::string("key ") + keys[Below(std::size(keys))]};
  }
}

TEST_F(PaintingTest, AnyMovesLeaveThePictureOfAFullRepaint) {
  constexpr int kSheets = 20;
  constexpr int kMoves = 60;
  for (int seed = 0; seed < kSheets; ++seed) {
    // Seeding anew for each sheet lets the seed and move in a failure message lead back to the
    // same picture.
    random_.seed(seed);
    Restart();
    FurnishAtRandom();
    for (int move = 0; move < kMoves; ++move) {
      Play(RandomSteps());
      // Has to be grabbed before the comparison, because Repainted paints everything again and
      // would hide what the moves left wrong.
      const automation::Pixels shown = automation::GrabClientArea();
      ASSERT_TRUE(shown == Repainted()) << "seed " << seed << ", move " << move;
    }
  }
}

}  // namespace
}  // namespace qalt
