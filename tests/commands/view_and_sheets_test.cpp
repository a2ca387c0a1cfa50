/*
 * Plays commands, dialog steps and keys through the application and checks the state they leave in
 * the sheets, the workbook and the settings. Steps in one Play call run in order, so a function
 * among them sees the dialog as the earlier steps left it. The sheet() helper counts sheets from
 * zero.
 */
#include <gmock/gmock.h>

#include "app/command_table.h"
#include "resources/dialogs/options.h"
#include "support/app_test.h"

namespace qalt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ViewTest = AppTest;
using SheetsTest = AppTest;
using OptionsTest = AppTest;

TEST_F(ViewTest, GoToTakesReferencesAndNames) {
  CurrentWorkbook().names.Define(u"Block", u"=$C$3:$D$9");
  Play({Command::GoTo, "type Sheet2!B500", "key Enter"});
  EXPECT_EQ(Narrow(ActiveSheet().name) + Active(), "Sheet2B500");
  EXPECT_TRUE(App().VisibleRange().Contains(At("B500")));

  // The reference into another workbook is refused and the dialog stays open, so Ctrl+a selects
  // the bad text for Block to overwrite. Block names no sheet and lands on the active one, Sheet2.
  Play({Command::GoTo, "type [other.qx]Data!A1", "key Enter", "key Ctrl+a", "type Block",
        "key Enter"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("Unexpected token"));
  EXPECT_EQ(Narrow(ActiveSheet().name) + Selected(), "Sheet2C3:D9");
}

TEST_F(ViewTest, ZoomHoldsForEverySheet) {
  Play({Command::Zoom80});
  EXPECT_EQ(TestDocument::sheet(2).zoom, 80);
  // 20 is refused with the dialog still open, and the 200 typed next is accepted, since the upper
  // limit itself is allowed.
  Play({Command::CustomZoom, "type 20", "key Enter", "type 200", "key Enter"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("The number must be between 25 and 200."));
  EXPECT_EQ(TestDocument::sheet(1).zoom, 200);
}

TEST_F(ViewTest, FrozenTitlesStayWhileTheRestScrolls) {
  Play({Command::FreezeTitles});
  EXPECT_FALSE(ActiveSheet().view.rows.frozen);
  Play({"select B4", Command::FreezeTitles, "select Z100"});
  EXPECT_EQ(App().ShownLines(Axis::Rows).front().line, 0);
  EXPECT_EQ(ActiveSheet().view.rows.last_frozen, 2);
  Play({Command::FreezeTitles});
  EXPECT_EQ(App().TopLeftCell(), At("A1"));
}

TEST_F(SheetsTest, BackDeletesInANameThatIsBeingEdited) {
  Play({Command::Sheets, DialogCommand::Rename, "type Sums", "key Back Enter SoftLeft"});
  EXPECT_EQ(Narrow(ActiveSheet().name), "Sum");
}

TEST_F(SheetsTest, AddsRenamesAndSwitches) {
  // The name clash is found regardless of case. Rename then starts a new edit, and the blanks
  // after Totals are dropped.
  Play({Command::Sheets, DialogCommand::New, "type sheet1", "key Enter", DialogCommand::Rename,
        "type Totals  ", "key Enter", "key SoftLeft"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("A sheet with the name you specified already exists"));
  EXPECT_EQ(Narrow(ActiveSheet().name), "Totals");
  EXPECT_EQ(Narrow(Item(Command::Sheets)->text), "Sheets: Totals");
}

TEST_F(SheetsTest, DeletingClearsTheHistoryAndOneSheetStaysVisible) {
  // Deleting Sheet1 leaves the list on Sheet2, which Hide then hides; Sheet3 is the last visible
  // sheet, so its Delete is disabled. Choosing the hidden Sheet2 at the end still leaves Sheet3
  // active.
  Play({"enter Sheet3!A1 =Sheet1!A1+1", "select Sheet1!A1", Command::Sheets, DialogCommand::Delete,
        DialogCommand::Hide, [] { EXPECT_EQ(Narrow(Item(DialogCommand::Hide)->text), "Unhide"); },
        "key Down", [] { EXPECT_FALSE(Item(DialogCommand::Delete)->enabled); }, "key Up SoftLeft"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("Delete sheet Sheet1?"));
  EXPECT_EQ(Narrow(ActiveSheet().name), "Sheet3");
  EXPECT_EQ(Shown("A1"), "!!Ref");
  EXPECT_FALSE(App().history.CanUndo());
}

TEST_F(SheetsTest, AProtectedSheetIsNeitherDeletedRenamedNorHidden) {
  Play({"enter A1 kept", Command::ProtectSheet, Command::Sheets,
        [] { RunCommand(Command::Sheets); }});
  Play({"select Sheet2!A1", Command::Sheets, "key Up",
        [] {
          for (const DialogCommand id :
               {DialogCommand::Rename, DialogCommand::Delete, DialogCommand::Hide}) {
            EXPECT_FALSE(Item(id)->enabled) << Narrow(Item(id)->text);
          }
        },
        DialogCommand::Delete, DialogCommand::Hide, DialogCommand::Rename, "key Down",
        [] { EXPECT_TRUE(Item(DialogCommand::Delete)->enabled); }, "key SoftLeft"});
  // The commands were sent although their items are disabled; the empty list shows that Delete did
  // not even ask.
  EXPECT_THAT(TakeBoxes(), IsEmpty());
  EXPECT_EQ(Narrow(TestDocument::sheet(0).name), "Sheet1");
  EXPECT_EQ(TestDocument::sheet(0).visibility, Visibility::Visible);
  EXPECT_EQ(CurrentWorkbook().sheet_count(), 3);
}

TEST_F(OptionsTest, OkAppliesEveryPageWithinItsLimits) {
  // A single SoftLeft applies both pages: gridlines change on the active sheet alone, 500 is
  // brought down to 200, and the emptied minutes become 1.
  Play({Command::Options, Focus(ViewOptionsControl::Gridlines), "key Space Ctrl+Tab",
        Focus(GeneralOptionsControl::FullScreenZoom), "type 500",
        Focus(GeneralOptionsControl::AutoSaveMinutes), DialogCommand::DeleteText, "key SoftLeft"});
  EXPECT_FALSE(ActiveSheet().show_gridlines);
  EXPECT_TRUE(TestDocument::sheet(1).show_gridlines);
  EXPECT_EQ(App().settings.full_screen_zoom, 200);
  EXPECT_EQ(App().settings.auto_save_minutes, 1);
}

TEST_F(OptionsTest, CancelKeepsOnlyTheCustomLists) {
  TestDocument::PutRows("A1", {{"north", "east"}, {"south", "3"}, {"a;b"}});
  Play({"select A1:B3", Command::Options, Focus(ViewOptionsControl::FormulaBar),
        "key Space Ctrl+Tab Ctrl+Tab", CustomListsControl::Delete, CustomListsControl::Import,
        "key Escape"});
  EXPECT_FALSE(App().settings.show_formula_bar);
  EXPECT_TRUE(App().settings.custom_lists[0].starts_with(u"Jan,"));
  // Import reads down each column in turn and passes over a;b and 3; each entry ends in a comma.
  EXPECT_EQ(Narrow(App().settings.custom_lists.back()), "north,south,east,");
}

}  // namespace
}  // namespace qalt
