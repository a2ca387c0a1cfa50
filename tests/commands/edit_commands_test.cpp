/*
 * Plays the edit and view commands that size, hide, sort, fill, insert, delete and clear, and
 * checks the sheet, the selection and the undo history after them. Dialogs are filled in by keys,
 * with checks placed between the keys to read a control while its dialog is still open. Several
 * tests undo and redo a command, because hidden lines, recalculated totals and random sort keys
 * have to come back as well as cell contents.
 */
#include "commands/edit/edit_commands.h"

#include "commands/edit/line_steps.h"
#include "commands/view/view_commands.h"
#include "engine/edit/series.h"
#include "model/operations/sort_settings.h"
#include "resources/dialogs/edit.h"
#include "support/app_test.h"
#include "support/document_snapshot.h"

namespace qalt {
namespace {

using Texts = std::vector<std::string>;
using EditCommandsTest = AppTest;

Texts Sources(std::initializer_list<const char*> cells) {
  Texts texts;
  for (const char* cell : cells) texts.push_back(TestProgram::Source(cell));
  return texts;
}

TEST_F(EditCommandsTest, SizesAreEditedInPointsAndCharacters) {
  Play({"select B2:C3", Command::ColumnWidth, "type 8.43", "key Enter", Command::RowHeight,
        [&] { EXPECT_EQ(Text(RowColumnSizeControl::Size), "12.75"); }, "type 500", "key Enter",
        Command::ColumnWidth, [&] { EXPECT_EQ(Text(RowColumnSizeControl::Size), "8.43"); },
        "type abc", "key Enter"});
  // The later entry "abc" has changed nothing: the width is still the one that 8.43 characters
  // gave.
  EXPECT_EQ(ActiveSheet().columns.Width(2), 2340);
  // A point is 20 twips, so 500 points would be 10000; the height stops at 8180, which is 409
  // points.
  EXPECT_EQ(ActiveSheet().RowHeightTwips(2), 8180);
  EXPECT_EQ(CharactersToWidth(0.5), 218);

  Play({Command::RowHeight, "type 0", "key Enter"});
  // A height of zero hides the row. Row index 1 is row 2, the first of the selection.
  EXPECT_TRUE(ActiveSheet().IsRowHidden(1));
}

TEST_F(EditCommandsTest, UndoingAWidthHidesTheColumnAgain) {
  Play({"select B1", Command::ColumnHide, "select A1:C1", Command::ColumnWidth, "type 20",
        "key Enter", [] { EXPECT_FALSE(ActiveSheet().columns.IsHidden(1)); }, Command::Undo});
  // Giving the three columns a width also showed B, so Undo has to restore that it was hidden, not
  // just its old width.
  EXPECT_TRUE(ActiveSheet().columns.IsHidden(1));
}

TEST_F(EditCommandsTest, EveryLineIsNeverHiddenButAllCanBeSized) {
  Play({"enter A3 x", Command::SelectAll, Command::RowHide, Command::ColumnHide});
  // The refused hiding of all rows or columns records no step, so the typing is still the newest
  // one.
  EXPECT_EQ(Narrow(App().history.GetUndoDescription()), "Typing in A3");
  Play({Command::RowHeight, "type 20", "key Enter"});
  EXPECT_EQ(ActiveSheet().RowHeightTwips(2), 400);
  // Row index 50000 lies far below the last cell in use, so the height holds for empty rows too:
  // 20 points are 400 twips.
  EXPECT_EQ(ActiveSheet().RowHeightTwips(50000), 400);
}

TEST_F(EditCommandsTest, HidingAndShowingFilteredRowsRecalculates) {
  Play({"enter A1 n", "enter A2 1", "enter A3 2", "enter A4 4", "enter A6 =Subtotal(9,A2:A4)"});
  // With the filter's range set over the rows, Subtotal leaves out hidden ones. It starts as
  // 1+2+4, or 7, and the checks below follow which rows are hidden.
  ActiveSheet().auto_filter.SetRange(Area("A1:A4"));
  const auto total = [] { return TestProgram::Shown("A6"); };
  Play({"select A3", Command::RowHide});
  EXPECT_EQ(total(), "5");
  Play({Command::Undo});
  EXPECT_EQ(total(), "7");
  Play({Command::Redo, Command::RowUnhide});
  EXPECT_EQ(total(), "7");
  // A height of zero is another way to hide a row, so the total must follow here as well: 2+4 is
  // 6.
  Play({"select A2", Command::RowHeight, "type 0", "key Enter"});
  EXPECT_EQ(total(), "6");
  Play({Command::RowAutoFit});
  EXPECT_EQ(total(), "7");
  // The group holds rows 2 and 3, and hiding its detail from row 4 leaves just the 4.
  Play({"select A2:IV3", Command::Group, "select A4", Command::HideDetail});
  EXPECT_EQ(total(), "4");
  Play({Command::ShowDetail});
  EXPECT_EQ(total(), "7");
}

TEST_F(EditCommandsTest, AnEditOfWholeLinesDoesNotScrollToTheirEnd) {
  for (const Command select : {Command::SelectRows, Command::SelectColumns, Command::SelectAll}) {
    // Both the clearing and its Undo act on cells as far as the sheet's last row or column, yet
    // the window must stay at A1.
    Play({"select B2", select, Command::ClearAll, Command::Undo});
    EXPECT_EQ(App().TopLeftCell(), At("A1"));
  }
}

TEST_F(EditCommandsTest, FullScreenLowersOnlyLargerZooms) {
  TestDocument::sheet(1).zoom = 50;
  const auto zooms = [] { return std::pair(ActiveSheet().zoom, TestDocument::sheet(1).zoom); };
  // Full screen is turned on a second time while it is on. Were the lowered 75 then remembered as
  // the old zoom, leaving full screen could not return to 100.
  Play({Command::FullScreen, [] { SetFullScreen(true); }});
  EXPECT_EQ(zooms(), std::pair(75, 50));
  Play({Command::FullScreen});
  EXPECT_EQ(zooms(), std::pair(100, 50));
}

TEST_F(EditCommandsTest, SortStartsFromTheRegionAndNamesKeysByTheirHeaders) {
  TestDocument::PutRows("B2", {{"Name", "", "Age"}, {"Al", "", "30"}, {"Bo", "", "40"}});
  const auto expect_key = [&](const char* name) {
    // The step runs after expect_key has returned, so it takes the name by value.
    return [=] { EXPECT_EQ(Text(SortControl::FirstKey), name); };
  };
  // Keys are named by position until the header row is switched on. Then column B is called Name,
  // while C, whose header is empty, keeps its position as its name.
  Play({"select B3", Command::Sort, expect_key("Column B"), Focus(SortControl::SortRows),
        "key Space", expect_key("Row 2"),
        [] { EXPECT_FALSE(Control(SortControl::HeaderRow).enabled); }, "key Space",
        Focus(SortControl::HeaderRow), "key Space", expect_key("Name"),
        Focus(SortControl::FirstKey), "key Right", expect_key("Column C"), "key Right",
        Focus(SortControl::FirstOrder), "key Right SoftLeft"});
  EXPECT_EQ(Selected(), "B2:D4");
  // The key ends on Age in descending order, so Bo with 40 comes before Al with 30, and the header
  // stays on top.
  EXPECT_EQ(Sources({"B2", "B3", "B4"}), (Texts{"Name", "Bo", "Al"}));
  // The sort settings outlive this test, so they are reset for whatever sorts next.
  CurrentSortSettings().Reset();
}

TEST_F(EditCommandsTest, RedoingASortByChanceGivesTheSameOrder) {
  for (int row = 1; row <= 20; ++row) {
    TestDocument::PutRows("A" + std::to_string(row), {{"=Rand()", std::to_string(row)}});
  }
  Play({"recalc", "select A1", Command::Sort, "key SoftLeft"});
  // The results are left out because Rand gives new ones at a recalculation. Redo must repeat the
  // recorded order instead of sorting by the new numbers.
  const std::string sorted = DocumentSnapshot({.results = false});
  Play({Command::Undo, Command::Redo});
  EXPECT_EQ(DocumentSnapshot({.results = false}), sorted);
}

TEST_F(EditCommandsTest, MergedCellsAreNeitherSortedNorFilled) {
  // Merging directly on the sheet records no step, so the last check speaks for the refused
  // commands alone.
  ActiveSheet().MergeArea(Area("A2:B2"));
  Play({"select A1:B3", Command::Sort, Command::FillRight, Command::FillSeries});
  EXPECT_EQ(TakeBoxes(), (Texts{"Cannot sort merged cells.", "Cannot fill merged cells.",
                                "Cannot fill merged cells."}));
  EXPECT_FALSE(App().history.CanUndo());
}

TEST_F(EditCommandsTest, TheSeriesDialogFollowsTheSelection) {
  const auto expect = [&](const char* direction, const char* type, bool has_unit, bool has_step) {
    return [=] {
      EXPECT_EQ(Text(SeriesControl::Direction), direction);
      EXPECT_EQ(Text(SeriesControl::Type), type);
      EXPECT_EQ(Control(SeriesControl::DateUnit).enabled, has_unit);
      EXPECT_EQ(Control(SeriesControl::Step).enabled, has_step);
    };
  };
  TestDocument::PutRows("A1", {{"10", "Nov", "1/31/2024"}});
  // From 10 in steps of -4 come 6 and 2; the next value, -2, would pass the stop at 0, so A4 stays
  // empty.
  Play({"select A1:A4", Command::FillSeries, expect("Down", "Linear", false, true),
        Focus(SeriesControl::Step), "type -4", Focus(SeriesControl::Stop), "type 0", "key Enter",
        "select B1:B3", Command::FillSeries, expect("Down", "Autofill", false, false), "key Enter",
        "select C1:D1", Command::FillSeries, expect("Right", "Date", true, true),
        [] { EXPECT_EQ(Text(SeriesControl::Stop), ""); }, Focus(SeriesControl::Step), "type abc",
        "key Enter"});
  // The step of -4 is remembered from the first dialog while the stop is not. "abc" does not
  // replace it, so D1 is four days before January 31. The months run on over the end of the year.
  EXPECT_EQ(Sources({"A2", "A3", "A4", "B3", "D1"}), (Texts{"6", "2", "", "Jan", "1/27/24"}));
}

TEST_F(EditCommandsTest, AutoFillContinuesAStepOrCopies) {
  // Two values set a step: 1 and 3 lead to 5 and 7, and two dates a week apart go on by weeks. A
  // single number is copied, but a day name is continued. In a range two columns wide, the first
  // row is copied down instead.
  const struct {
    const char *first, *second, *range, *last;
  } cases[] = {
      {"1", "3", "A1:A4", "7"},    {"1/1/2024", "1/8/2024", "A1:A4", "1/22/24"},
      {"5", "", "A1:A4", "5"},     {"1", "3", "A1:B4", "1"},
      {"Sat", "", "A1:A4", "Tue"},
  };
  for (const auto& [first, second, range, last] : cases) {
    // A new workbook keeps the values of the case before out of this one.
    App().NewWorkbookCommand();
    TestDocument::PutRows("A1", {{first}, {second}});
    App().SelectRange(Area(range));
    App().AutoFill(FillDirection::Down);
    EXPECT_EQ(Source("A4"), last) << first;
  }
}

TEST_F(EditCommandsTest, InsertAndDeleteAskOnlyAboutPartsOfLines) {
  Play({"enter D5 =B2+C9", "enter A65536 last"});
  const std::string before = DocumentSnapshot();
  Play({"select B2:C3", Command::DeleteCells, "key SoftLeft"});
  // Rows 2 and 3 go, so D5 moves to D3. Its B2 is lost and its C9 becomes C7.
  EXPECT_EQ(Source("D3"), "=!!Ref+C7");
  EXPECT_EQ(Selected(), "A2:IV3");
  Play({Command::Undo, Command::InsertCells});
  // The selection now covers whole rows, so the insertion asks nothing. Two rows push the formula
  // down to D7 and the text in the last row off the sheet.
  EXPECT_EQ(Sources({"D7", "A65536"}), (Texts{"=B4+C11", ""}));
  Play({Command::Undo, "select B1", Command::InsertCells, Focus(AxisControl::Columns),
        "key Space SoftLeft"});
  EXPECT_EQ(Source("E5"), "=C2+D9");
  Play({Command::Undo, "select B1", Command::DeleteCells, "key Escape"});
  // Undo has brought back even the text that was pushed off the sheet, and leaving the dialog with
  // Escape deletes nothing.
  EXPECT_EQ(DocumentSnapshot(), before);
}

TEST_F(EditCommandsTest, ProtectionKeepsLockedCellsFromBeingCleared) {
  Play({"enter A1 kept", "select A1", [] { ActiveSheet().is_protected = true; },
        Command::ClearContents});
  // Its menu item is grayed, but the cut also looks for itself.
  Play({[] { CopyCellsToClipboard(/*is_cut=*/true); }, ErrorStatus::Report});
  // Clearing shows the first box. The cut leaves its error pending, and Report turns that into the
  // second.
  EXPECT_EQ(TakeBoxes(), Texts(2, "Embedding selection out of bounds"));
  EXPECT_EQ(Source("A1"), "kept");
}

}  // namespace
}  // namespace qalt
