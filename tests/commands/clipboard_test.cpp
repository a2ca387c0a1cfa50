/*
 * Plays cut, copy and paste as a user would and checks the cells, the undo history and what the
 * platform clipboard offers. Play runs the scripted steps in order, then a test compares cell
 * sources, shown values or whole document snapshots, and TakeBoxes hands over the messages shown
 * meanwhile. The fixture's helpers can replace the clipboard between a cut and its paste, with
 * plain text or with native bytes, which separates what the clipboard holds from what the app
 * remembers of the cut. The last test calls the cut directly so that it can limit the allocations
 * granted to it.
 */
#include "platform/window/clipboard.h"

#include <gmock/gmock.h>

#include "commands/edit/edit_commands.h"
#include "platform/heap.h"
#include "resources/dialogs/edit.h"
#include "resources/menu_bars.h"
#include "support/app_test.h"
#include "support/document_snapshot.h"

namespace qalt {
namespace {

using Texts = std::vector<std::string>;

class ClipboardCommandsTest : public AppTest {
 protected:
  // The format is not the native one and its bytes are empty, so a paste has the text alone to go
  // by.
  static void OfferText(std::u16string text) {
    platform::SetClipboard("other", {}, [text = std::move(text)] { return text; });
  }
  // The text offered beside the bytes is empty, so whatever a paste brings must have been read
  // from the bytes.
  static void OfferCells(const std::vector<uint8_t>& data) {
    platform::SetClipboard(kNativeClipboardFormat, data, [] { return std::u16string(); });
  }
  // Needs a copy or cut before it, since value() expects native cells to be on the clipboard.
  static std::vector<uint8_t> OfferedCells() {
    return platform::ClipboardBytes(kNativeClipboardFormat).value();
  }
  static std::string OfferedText() { return Narrow(platform::ClipboardText().value()); }
};

TEST_F(ClipboardCommandsTest, ACopyIsRepeatedOverTheSelection) {
  Play({"enter A1 5", "enter B1 =A1*2", "select A1:B1", Command::Copy, "select C3:F4",
        Command::Paste});
  // The copied block is 2 columns by 1 row and the target 4 by 2, so it is laid down four times.
  // F4 is the right cell of the last repeat and reads its left neighbour E4, which holds 5.
  EXPECT_EQ(Source("F4"), "=E4*2");
  EXPECT_EQ(Shown("F4"), "10");
  EXPECT_EQ(Source("A1"), "5");
}

TEST_F(ClipboardCommandsTest, APastedCopyThatWouldReadPastTheEdgeReadsADeletedReference) {
  Play({"enter B2 =A1+C3", "select B2", Command::Copy, "select A1:B1", Command::Paste});
  // From B2 to A1 is one row up and one column left. A1 would leave the sheet and is lost, while
  // C3 becomes B2. In B1 the column stays, but A1 would still need a row above the first.
  EXPECT_EQ(Source("A1"), "=!!Ref+B2");
  EXPECT_EQ(Source("B1"), "=!!Ref+C2");
  Play({"select A1", Command::Copy, "select C5", Command::Paste});
  // Two columns right and four rows down turn B2 into D6; the lost reference has no position to
  // shift and stays lost.
  EXPECT_EQ(Source("C5"), "=!!Ref+D6");
  // A cut to another sheet leaves references as they are, and so is a copy there.
  Play({"select B2", Command::Cut, "select Sheet2!A1", Command::Paste});
  EXPECT_EQ(Source("Sheet2!A1"), "=!!Ref+B2");
  // One on the same sheet goes on reading the same cells.
  Play({"enter Sheet1!D4 =C3+E5", "select D4", Command::Cut, "select A1", Command::Paste});
  EXPECT_EQ(Source("A1"), "=C3+E5");
}

TEST_F(ClipboardCommandsTest, EachRepeatReadsWhatTheCopiedCellRead) {
  // Only a repeat from which the reference leaves the sheet loses it, the first one or another.
  Play({"enter A2 1", "enter B2 2", "enter C2 =B2*2", "select C2", Command::Copy});
  const std::string before = DocumentSnapshot();
  Play({"select A3:F3", Command::Paste});
  // C2 reads the cell to its left. A3 lies two columns left of C2, so B2 would move off the sheet
  // there, but B3 and F3 still have a left neighbour to read.
  EXPECT_EQ((Texts{Source("A3"), Source("B3"), Source("F3")}),
            (Texts{"=!!Ref*2", "=A3*2", "=E3*2"}));
  const std::string after = DocumentSnapshot();
  // Undo and Redo must also carry the lost reference of one repeat beside the sound ones of the
  // others.
  Play({Command::Undo});
  EXPECT_EQ(DocumentSnapshot(), before);
  Play({Command::Redo});
  EXPECT_EQ(DocumentSnapshot(), after);

  Play({"enter B2 =A1+10", "select B2", Command::Copy, "select A1:B3", Command::Paste});
  // B2 reads one row up and one column left. That leaves the sheet from column A and from row 1,
  // so B2 and B3 are the cells here that keep a reference.
  EXPECT_EQ((Texts{Source("A1"), Source("B1"), Source("A2"), Source("B2"), Source("B3")}),
            (Texts{"=!!Ref+10", "=!!Ref+10", "=!!Ref+10", "=A1+10", "=A2+10"}));
  // So does each repeat that a Paste Special makes.
  Play({"select A5:C5", Command::PasteSpecial, Focus(PasteSpecialControl::Formats),
        "key Space SoftLeft"});
  EXPECT_EQ((Texts{Source("A5"), Source("B5"), Source("C5")}),
            (Texts{"=!!Ref+10", "=A4+10", "=B4+10"}));
  // A reference that the copied cell had lost already stays lost in every repeat.
  Play({"enter Z9 =Y8", "select A8:IV8", Command::DeleteCells, "select Z8", Command::Copy,
        "select Y8:AA8", Command::Paste});
  // Deleting row 8 moves the formula from Z9 up to Z8 and removes Y8, the cell it read.
  EXPECT_EQ((Texts{Source("Y8"), Source("Z8"), Source("AA8")}),
            (Texts{"=!!Ref", "=!!Ref", "=!!Ref"}));
}

TEST_F(ClipboardCommandsTest, ReferencesFollowACutButNotOtherData) {
  Play({"enter A1 5", "enter Sheet2!A1 =Sheet1!A1", "select Sheet1!B1", Command::Copy});
  // These are valid native cells from a copy of the empty B1, unrelated to the cut that follows.
  const std::vector<uint8_t> foreign_cells = OfferedCells();
  Play({"select A1", Command::Cut});
  EXPECT_EQ(Source("A1"), "");
  const std::string after_cut = DocumentSnapshot();

  Play({"select C3", Command::Paste});
  EXPECT_EQ(Source("Sheet2!A1"), "=Sheet1!C3");
  EXPECT_EQ(Shown("Sheet2!A1"), "5");
  Play({Command::Undo});
  EXPECT_EQ(DocumentSnapshot(), after_cut);
  // The undone step had also changed a formula on Sheet2, yet the view stays on the first sheet.
  EXPECT_EQ(ActiveSheet().index, 0);

  Play({[] { OfferText(u"text"); }, Command::Paste, [&] { OfferCells(foreign_cells); }, "select D4",
        Command::Paste});
  // The undo has put the cut back to where it waits for a paste. Neither the foreign text nor the
  // foreign cells may complete it, so the formula on Sheet2 goes on reading A1.
  EXPECT_EQ(Source("C3"), "text");
  EXPECT_EQ(Source("Sheet2!A1"), "=Sheet1!A1");
}

// Texts that a task stored may be longer; another program's text is taken to its work area.
TEST_F(ClipboardCommandsTest, APasteCutsTextsToWhatACellTakesAndSaysSoOnce) {
  // SetCell stores the text directly, past the limit that a paste applies.
  ActiveSheet().SetCell({}, OwnedValue::Text(std::u16string(3000, u'x')), kNoFormat);
  ActiveSheet().SetCell({1, 0}, OwnedValue::Text(std::u16string(2500, u'y')), kNoFormat);
  Play({"select A1:A2", Command::Copy, "select C1", Command::Paste});
  EXPECT_EQ(TakeBoxes(), Texts{"Texts longer than a cell takes here were cut."});
  // 3000 and 2500 characters are both cut to 2048, with one message for the two.
  EXPECT_EQ(Source("C1").size() + Source("C2").size(), 2 * 2048);

  Play({[] { OfferText(std::u16string(1200, u'x') + u"\t" + std::u16string(1001, u'y')); },
        "select E1", Command::Paste});
  EXPECT_EQ(TakeBoxes(), Texts{"Texts longer than a cell takes here were cut."});
  // The second text is a single character over the limit of 1000 for foreign text, which tests the
  // limit itself.
  EXPECT_EQ(Source("E1").size() + Source("F1").size(), 2 * 1000);
}

TEST_F(ClipboardCommandsTest, ACutIsForgottenOnceOtherCellsTakeItsPlace) {
  Play({"enter A2 stays", "enter B9 =A2", "select A1", Command::Cut, "select A1:IV1",
        Command::DeleteCells, "select C3", Command::Paste});
  // Deleting row 1 moves B9 to B8 and its =A2 to =A1. The cell now at A1 is not the one that was
  // cut, so the paste at C3 must not draw this reference along.
  EXPECT_EQ(Source("B8"), "=A1");
}

TEST_F(ClipboardCommandsTest, TheTextOutlivesItsCells) {
  Play({"enter A1 cut", "select A1", Command::Cut});
  EXPECT_THAT(OfferedText(), testing::StartsWith("cut"));
  Play({"enter Sheet3!A1 sheet", "select Sheet3!A1", Command::Copy,
        R"(task DeleteSheet("Sheet3"))"});
  // The text is asked for after its sheet is gone, so it cannot be read from the cells at that
  // moment.
  EXPECT_THAT(OfferedText(), testing::StartsWith("sheet"));
  Play({"enter A1 book", "select A1", Command::Copy, [] { App().NewWorkbookCommand(); }});
  EXPECT_THAT(OfferedText(), testing::StartsWith("book"));
}

TEST_F(ClipboardCommandsTest, CopiedFormulasKeepTheirSheetsWhenOneIsDeleted) {
  TestDocument::PutRows("A1", {{"=Sheet1!$Z$1", "=Sheet2!$Z$1", "=Sheet3!$Z$1"}});
  Play({"select A1:C1", Command::Copy, Command::Sheets, DialogCommand::Delete, "key SoftLeft",
        "select A1", Command::Paste});
  // Deleting Sheet1 moves the other two sheets down by one place. The copied formulas must follow
  // that move, not keep the old positions.
  EXPECT_EQ((Texts{Source("A1"), Source("B1"), Source("C1")}),
            (Texts{"=!!Ref", "=Sheet2!$Z$1", "=Sheet3!$Z$1"}));
}

TEST_F(ClipboardCommandsTest, AFailedPasteChangesNothing) {
  Play({"enter A1 1", "enter A2 2", "enter B65536 kept", "select A1:A2", Command::Copy});
  const std::string before = DocumentSnapshot();
  // Starting from an empty history lets the last check tell whether a failed paste left a step
  // behind.
  App().history.Clear();
  std::vector<uint8_t> damaged = OfferedCells();
  damaged.resize(damaged.size() - 6);
  // Two copied rows do not fit at the last row, 65536, and the shortened data then fails while it
  // is read. The two failures give one box apiece.
  Play(
      {"select B65536", Command::Paste, [&] { OfferCells(damaged); }, "select A2", Command::Paste});
  EXPECT_EQ(TakeBoxes(), (Texts{"Embedding selection out of bounds", "File read error"}));
  EXPECT_EQ(DocumentSnapshot(), before);
  EXPECT_FALSE(App().history.CanUndo());
}

TEST_F(ClipboardCommandsTest, PasteSpecialHoldsForOnePaste) {
  TestDocument::PutRows("A1", {{"=1+1", "", "", "old", "old"}});
  Play({"recalc", "select A1:B1", Command::Copy, "select D1", Command::PasteSpecial,
        Focus(PasteSpecialControl::OnlyResults), "key Space",
        Focus(PasteSpecialControl::SkipEmptyCells), "key Space SoftLeft"});
  EXPECT_EQ((Texts{Source("D1"), Source("E1")}), (Texts{"2", "old"}));
  // A plain paste brings the formula instead of its result again, and the empty B1 now clears E1,
  // which had kept its old text.
  Play({Command::Paste});
  EXPECT_EQ((Texts{Source("D1"), Source("E1")}), (Texts{"=1+1", ""}));
}

// The cells that a failed cut leaves in place have not moved, and paste as a copy.
TEST_F(ClipboardCommandsTest, ACutThatRunsOutOfMemoryIsACopy) {
  TestDocument::PutRows("A1", {{"1", "=$A$1*2"}});
  Play({"enter Sheet2!A1 =Sheet1!$A$1", "select Sheet1!A1:B1"});
  const std::string before = DocumentSnapshot();
  // One more allocation is granted in each round, so the failure moves through the cut step by
  // step until the cut gets through.
  for (size_t successes = 0;; ++successes) {
    SCOPED_TRACE(successes);
    {
      const platform::ScopedAllocationFailure failure(successes);
      CopyCellsToClipboard(true);
    }
    if (ErrorStatus::Clear() != Error::OutOfMemory) break;
    // A cut that fails after it began to clear must have left one step whose Undo restores the
    // cells.
    if (DocumentSnapshot() != before) {
      ASSERT_EQ(App().history.GetUndoDescription(), u"Cut");
      App().history.Undo();
      ASSERT_EQ(DocumentSnapshot(), before);
    }
    // With the history cleared, the Undo below can take back nothing but the paste.
    App().history.Clear();
    // Memory may run out before anything reaches the clipboard, and then there is nothing to
    // paste.
    if (!platform::IsClipboardFormatOnClipboard(kNativeClipboardFormat)) continue;
    Play({"select D5", Command::Paste});
    EXPECT_EQ(Source("Sheet2!A1"), "=Sheet1!$A$1");
    EXPECT_THAT(Source("E5"), testing::AnyOf("", "=$A$1*2"));
    Play({Command::Undo, "select A1:B1"});
    ASSERT_EQ(DocumentSnapshot(), before);
  }
  Play({"select D5", Command::Paste});
  // The completed cut moves A1 to D5, so absolute references to it follow too, both in the moved
  // formula and on the other sheet.
  EXPECT_EQ((Texts{Source("E5"), Source("Sheet2!A1")}), (Texts{"=$D$5*2", "=Sheet1!$D$5"}));
}

}  // namespace
}  // namespace qalt
