/*
 * Checks where keys and selection commands take the active cell, and that the view scrolls along
 * with it. Many tests are tables of moves that are played one by one and compared with the
 * selection they should end in. Others set hidden, merged, frozen or very tall lines directly on
 * the sheet and then ask the application for its layout, scroll bars and visible cells.
 */
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>

#include "app/command_table.h"
#include "app/view/view_pane.h"
#include "support/app_test.h"

namespace qalt {
namespace {

// The end is compared with the text of the whole selection, so a move onto a merged area names all
// of it, as "F5:G7".
struct Move {
  std::string from;
  std::string keys;
  std::string to;
};

class NavigationTest : public AppTest {
 protected:
  void ExpectMoves(const std::vector<Move>& moves) {
    for (const Move& move : moves) {
      // Passing through A1 brings every move to its start by the same way, whatever the move
      // before it left selected.
      Play({"select A1", "select " + move.from, "key " + move.keys});
      EXPECT_EQ(Selected(), move.to) << move.from << " " << move.keys;
    }
  }
  // Rows count from 0, so Below(3) is A4, three rows under A1.
  static std::string Below(int rows) { return Narrow(CellToText({rows, 0})); }
  // All of it, or as much as shows its frame.
  static bool IsOnScreen(CellPosition at) {
    const std::optional<platform::Rect> rect = App().RangeToClippedPixels(CellRange::Of(at));
    if (!rect) return false;
    const platform::Rect shown = IntersectRects(*rect, App().layout().cells_area);
    // A cell smaller than kLeastShownPixels has to be visible in full, a larger one only by that
    // much.
    return RectWidth(shown) >= std::min(RectWidth(*rect), kLeastShownPixels) &&
           RectHeight(shown) >= std::min(RectHeight(*rect), kLeastShownPixels);
  }
  static bool IsWhollyShown(CellPosition at) {
    const std::optional<platform::Rect> rect = App().RangeToClippedPixels(CellRange::Of(at));
    return rect && IntersectRects(*rect, App().layout().cells_area) == *rect;
  }
};

TEST_F(NavigationTest, KeysMoveTheActiveCell) {
  TestDocument::PutRows("B2", {{"1", "2", "3"}, {"4"}, {"5", "6"}});
  // The values fill B2:D2, B3 and B4:C4. End finds the last value of the row, or column A when the
  // row is empty. Ctrl+End goes to C4, the last value in the last used row, and not to the corner
  // D4. A selected range gives way to a single cell, counted from its active cell: Down on B2:D5
  // leads to B3.
  ExpectMoves({{"B2", "Right Down Left Up Up", "B1"},
               {"A1", "Left Up Shift+Tab PageUp Alt+PageUp", "A1"},
               {"IV65536", "Right Down Tab PageDown Alt+PageDown", "IV65536"},
               {"B2:D5", "Down", "B3"},
               {"B2", "Tab Tab Shift+Tab Ctrl+Tab Ctrl+PageDown", "C2"},
               {"F2", "End", "D2"},
               {"F9", "End", "A9"},
               {"F9", "Home", "A9"},
               {"F9", "Ctrl+Home", "A1"},
               {"F9", "Ctrl+End", "C4"},
               {"B2", "Ctrl+Right", "D2"},
               {"B2", "Ctrl+Down", "B4"},
               {"D4", "Ctrl+Up", "D2"},
               {"H2", "Ctrl+Left", "D2"}});
}

TEST_F(NavigationTest, PageUpGoesFurtherThanPageDown) {
  const int rows = App().RowsPerPage(0);
  const int columns = App().ColumnsPerPage(0);
  // With 10 rows on a page, PageDown leads from A1 to A10. PageUp goes two rows further than
  // PageDown, so the pair leads from A100 to A98, while paging right and left by columns cancels
  // out.
  ExpectMoves({{"A1", "PageDown", Below(rows - 1)},
               {"A100", "PageDown PageUp", "A98"},
               {"A1", "Alt+PageDown", Narrow(CellToText({0, columns - 1}))},
               {"K1", "Alt+PageDown Alt+PageUp", "K1"}});
}

TEST_F(NavigationTest, MovesPassHiddenLinesAndMergedAreas) {
  // Lines count from 0: this hides columns A, C and D and row 2, so B1 and E1 are neighbours and
  // B3 lies under B1.
  ActiveSheet().columns.SetHidden(0, 0, true);
  ActiveSheet().columns.SetHidden(2, 3, true);
  ActiveSheet().SetRowHidden(1, true);
  ActiveSheet().MergeArea(Area("F5:G7"));
  // A merged area takes one step to cross, and the way out keeps the line on which it was entered:
  // from E6 two steps right lead to H6, although the area begins in row 5.
  ExpectMoves({{"B1", "Right", "E1"},
               {"E1", "Left Left", "B1"},
               {"B1", "Down", "B3"},
               {"E6", "Right", "F5:G7"},
               {"E6", "Right Right", "H6"},
               {"H7", "Shift+Tab Shift+Tab", "E7"},
               {"G4", "Down Down", "G8"}});
}

TEST_F(NavigationTest, ASheetWithEverythingHiddenStaysUsable) {
  ActiveSheet().columns.SetHidden(0, kLastColumn, true);
  for (int row = 0; row <= kLastRow; ++row) ActiveSheet().SetRowHidden(row, true);
  // The lines were hidden on the sheet itself and not by a command, so the view has to be told to
  // work out its layout again.
  App().InvalidateView(Repaint::Full);
  // With no visible cell to go to, each step must stay put instead of searching past the edge of
  // the sheet. Typing still stores a value, which the modified workbook shows.
  ExpectMoves({{"C3", "Right Down Left Up Tab", "C3"}, {"C3", "Ctrl+Home", "A1"}});
  Play({"key PageDown Alt+PageDown PageUp 1 Enter"});
  EXPECT_TRUE(App().TopLeftCell().IsOnSheet());
  EXPECT_TRUE(CurrentWorkbook().modified());
}

TEST_F(NavigationTest, SelectionModeExtendsUntilAnotherCommand) {
  ActiveSheet().MergeArea(Area("D3:E4"));
  Play({"select B2", Command::SelectCells, "key Right Down"});
  EXPECT_EQ(Selected(), "B2:C3");
  EXPECT_EQ(Narrow(Item(Command::SelectCells)->text), "Stop");
  EXPECT_FALSE(Item(Command::SelectRows)->enabled);
  // One more column would give B2:D3, which cuts through the merged D3:E4, so the selection grows
  // to B2:E4. The active cell stays where the selection began.
  Play({"key Right"});
  EXPECT_EQ(Selected(), "B2:E4");
  EXPECT_EQ(Active(), "B2");
  // A command other than a move ends the mode, so Down moves the cell again instead of extending
  // the range.
  Play({Command::Undo, "key Down"});
  EXPECT_EQ(Selected(), "B3");

  Play({"select B7", Command::SelectRows, "key Down Down Up"});
  EXPECT_EQ(Selected(), "A7:IV8");
  // While the mode is on, SelectCells is the item that stops it. It is sent first here so that
  // selecting B7 and then columns starts afresh.
  Play({Command::SelectCells, "select B7", Command::SelectColumns, "key Left"});
  EXPECT_EQ(Selected(), "A1:B65536");
  Play({Command::SelectAll});
  EXPECT_EQ(Selected(), "A1:IV65536");
  EXPECT_EQ(App().TopLeftCell(), At("A1"));
  EXPECT_FALSE(App().selection_mode);
}

TEST_F(NavigationTest, TabVisitsTheUnlockedCellsOfAProtectedSheet) {
  for (const char* range : {"A1", "C2", "B4:C5", "E9"}) {
    ActiveSheet().ApplyFormatToRange(Area(range), {CellFormat(), {FormatFlag::Locked}});
  }
  ActiveSheet().MergeArea(Area("B4:C5"));
  ActiveSheet().is_protected = true;
  // Tab takes the unlocked cells row by row, with the merged area as one stop, and goes from the
  // last back to the first. Shift+Tab does not wrap and stays on A1.
  ExpectMoves({{"B1", "Tab", "C2"},
               {"C2", "Tab", "B4:C5"},
               {"C2", "Tab Tab", "E9"},
               {"E9", "Tab", "A1"},
               {"E9", "Shift+Tab Shift+Tab", "C2"},
               {"A1", "Shift+Tab", "A1"}});
}

std::vector<Command> sent;

TEST_F(NavigationTest, AKeypadsDigitsMoveAndCommand) {
  Restart(kKeypadScreen);
  TestDocument::Put("D2", "1");
  // 1 and 3 step left and right, 4 and 6 page left and right, and 7 and 9 go to the start and the
  // last value of the row. 8 and 2 page down and up, with the same two extra rows as the page
  // keys. 5 leaves the selection alone.
  ExpectMoves({{"B2", "3 3 1 5", "C2"},
               {"B2", "9", "D2"},
               {"B2", "7", "A2"},
               {"A100", "8 2", "A98"},
               {"A1", "6", Narrow(CellToText({0, App().ColumnsPerPage(0) - 1}))},
               {"B1", "4", "A1"}});

  constexpr CommandRow kRows[] = {
      {Command::AutoSum, [] { sent.push_back(Command::AutoSum); }},
      {Command::FullScreen, [] { sent.push_back(Command::FullScreen); }},
      {Command::FormatCells, [] { sent.push_back(Command::FormatCells); }}};
  InstallCommands(kRows);
  sent.clear();
  // The first three keys each send a command. Once the sheet is protected, 0 and F9 send nothing,
  // so the list still has three entries.
  Play({"select A1:B2", "key 0 F8 F9", [] { ActiveSheet().is_protected = true; }, "key 0 F9"});
  EXPECT_THAT(sent,
              testing::ElementsAre(Command::AutoSum, Command::FullScreen, Command::FormatCells));
  EXPECT_EQ(Selected(), "A1:B2");
}

TEST_F(NavigationTest, TheReadmeSaysWhatTheKeysDo) {
  std::ifstream file(QALT_README);
  std::string readme(std::istreambuf_iterator<char>(file), {});
  // The phrases may be broken over lines in the text, so line ends become spaces before the
  // search.
  std::ranges::replace(readme, '\n', ' ');
  Play({"enter A1 5", "enter A2 6", "select A1", "key Back Enter Delete Enter"});
  EXPECT_EQ(Shown("A1") + Shown("A2"), "");
  EXPECT_THAT(readme,
              testing::HasSubstr("| Backspace, Delete | On the sheet with the full "
                                 "keyboard, an empty entry, so that Enter clears the cell."));
  Restart(kKeypadScreen);
  EXPECT_THAT(readme, testing::HasSubstr("| Any character | With the full keyboard, starts a new "
                                         "entry."));
  for (const char* key : {"Back", "Delete", "x"}) {
    Play({"select C2", std::string("key ") + key});
    EXPECT_FALSE(App().editor.editing()) << key;
  }
  ExpectMoves({{"C2", "1", "B2"}, {"C2", "3", "D2"}});
  EXPECT_THAT(readme, testing::HasSubstr("4 and 6 page left and right, 1 and 3 step one column "
                                         "left and right"));
}

TEST_F(NavigationTest, TheActiveCellIsAlwaysScrolledIntoView) {
  // Rows 301 to 320 become very tall and rows 2 to 200 vanish, so the distance between two cells
  // says little about how far the view must scroll.
  for (int row = 300; row < 320; ++row) ActiveSheet().SetRowHeight(row, 900, true);
  for (int row = 1; row < 200; ++row) ActiveSheet().SetRowHidden(row, true);
  for (const char* cell : {"A320", "A1", "A700", "IV65536", "B65530"}) {
    Play({std::string("select ") + cell});
    EXPECT_TRUE(App().SelectionRectPixels()) << cell;
  }
  Play({"select A1", "select IU65535", "key Down Right"});
  EXPECT_TRUE(IsWhollyShown(At("IV65536")));
  EXPECT_EQ(App().scroll_bars().rows.position, App().TopLeftCell().row);
  EXPECT_EQ(App().scroll_bars().rows.maximum, kLastRow);

  Play({"select A1"});
  // The range of the scroll bar follows the view: it reaches the last row at the end of the sheet
  // and is back to 100 at A1.
  EXPECT_EQ(App().scroll_bars().rows.maximum, 100);
  App().SetTopLeftCell(At("A65530"));
  // The view does not always take the cell it is given: near the end of the sheet it holds back,
  // here by one row.
  EXPECT_EQ(App().TopLeftCell(), At("A65529"));
}

TEST_F(NavigationTest, FrozenLinesNeverScroll) {
  // Rows 3 and 4 are frozen and row 5 is the first to scroll. The keys end on A3, the first frozen
  // row, and don't reach rows 1 and 2 above it.
  ActiveSheet().view.rows = {
      .frozen = true, .first_frozen = 2, .last_frozen = 3, .first_scrolling = 4};
  Play({"select A50", [] { EXPECT_TRUE(IsWhollyShown(At("A3"))); }, "key Ctrl+Home Up"});
  EXPECT_EQ(Active(), "A3");
  EXPECT_EQ(App().TopLeftCell(), At("A5"));
  EXPECT_EQ(App().scroll_bars().rows.position, 2);
}

TEST_F(NavigationTest, FrozenLinesLeaveRoomForTheActiveCell) {
  for (const platform::Size screen : {platform::kKeyboardScreen, kKeypadScreen, {176, 220}}) {
    for (const Command zoom : {Command::Zoom150, Command::Zoom125}) {
      SCOPED_TRACE(testing::Message() << screen.width << " " << static_cast<int>(zoom));
      Restart(screen);
      TestDocument::PutRows("A1", std::vector(6, std::vector<std::string>{"1", "2"}));
      Play({"select C7", Command::FreezeTitles, zoom});
      // Each group of keys goes on from where the last one ended, so the moves cross between
      // frozen and scrolling cells in both directions.
      for (const char* keys : {"Right", "Down", "Right Down Down", "Left Left Up", "Left Left",
                               "Up Up Up", "Right Right Down Down"}) {
        Play({std::string("key ") + keys});
        EXPECT_TRUE(IsWhollyShown(ActiveSheet().selection.active_cell)) << keys << " " << Active();
      }
    }
  }
}

TEST_F(NavigationTest, EveryMoveEndsWithTheActiveCellOnScreen) {
  const std::vector<std::string> moves = {"Ctrl+End",     "Ctrl+Home",  "PageDown",
                                          "Alt+PageDown", "Right Down", "End",
                                          "Up Left",      "PageUp",     "Alt+PageUp"};
  for (const platform::Size screen : {{176, 220}, kKeypadScreen, platform::kKeyboardScreen}) {
    for (const bool frozen : {false, true}) {
      SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " " << frozen);
      Restart(screen);
      TestDocument::PutRows("A1", std::vector(60, std::vector<std::string>(10, "1")));
      Play({"select A1", Command::ColumnWidth, "type 3", "key SoftLeft", Command::Zoom150,
            "select B4"});
      if (frozen) Play({Command::FreezeTitles});
      for (const std::string& keys : moves) {
        Play({"key " + keys});
        // The weaker test is used because an enlarged cell need not fit beside the frozen lines of
        // a small screen.
        EXPECT_TRUE(IsOnScreen(ActiveSheet().selection.active_cell)) << keys << " " << Active();
      }
    }
  }
}

TEST_F(NavigationTest, TheLayoutFollowsZoomHeadersAndOutlines) {
  const auto layout = [] {
    App().InvalidateView(Repaint::Full);
    return App().layout();
  };
  ActiveSheet().zoom = 75;
  EXPECT_EQ(RectWidth(layout().corner_box), 19);
  EXPECT_EQ(RectHeight(layout().corner_box), 10);
  ActiveSheet().outline_depth.rows = 3;
  EXPECT_EQ(layout().work_area.left, 24);
  App().full_screen = true;
  EXPECT_EQ(layout().cells_area, layout().work_area);

  // Taken after the change to full screen, so that only the larger window can raise the number.
  const int rows = App().RowsPerPage(0);
  Play({[] { platform::automation::Resize({400, 400}); }, "clock"});
  EXPECT_GT(App().RowsPerPage(0), rows);
}

}  // namespace
}  // namespace qalt
