/*
 * Plays keys, typed text and commands into the running application and checks what the cell editor
 * shows, what the cells store and which cell is active afterwards. A function among the steps of
 * Play looks at the state halfway, while the checks after Play see only the end. Some tests change
 * the sheet directly to set the scene, and those on other screens or with saved settings restart
 * the application first.
 */
#include <gmock/gmock.h>

#include "app/command_table.h"
#include "platform/window/clipboard.h"
#include "support/app_test.h"

namespace qalt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CellEntryTest : public AppTest {
 protected:
  static std::string EditorText() { return Narrow(App().editor.Text()); }
  static std::string LeftKey() { return Narrow(Top().soft_keys.left.text); }

  static void Format(std::string_view range, const CellFormat& format, const FormatMask& mask) {
    ActiveSheet().ApplyFormatToRange(Area(range), {format, mask});
  }
  // Protects the sheet, leaving A1 unlocked with its formula hidden.
  static void HideFormulaOfA1() {
    // The mask names Locked but the format does not set it, so A1 takes the value of a fresh
    // CellFormat, which is unlocked.
    Format("A1", CellFormat().SetFormulaHidden(true),
           {FormatFlag::Locked, FormatFlag::FormulaHidden});
    ActiveSheet().is_protected = true;
  }
};

TEST_F(CellEntryTest, EditingAnOldDateKeepsItsCentury) {
  // The text must carry all four digits of the year, as a year cut to 25 could be read back in
  // another century.
  Play({"enter A1 3/4/1925", "select A1", "key F2", [&] { EXPECT_EQ(EditorText(), "3/4/1925"); }});
}

TEST_F(CellEntryTest, EditingALongNumberKeepsItsLastDigits) {
  // Home puts the minus sign before the first of 15 digits, so the stored number is right only if
  // the editor held every digit and no rounded or exponent form.
  Play({"enter A1 123456789012345", "key F2 Home - Enter"});
  EXPECT_EQ(ActiveSheet().GetCellValue(At("A1")).number(), -123456789012345);
}

TEST_F(CellEntryTest, ALongFormulaIsEditedWhole) {
  // The loop adds 699 terms to the first, so the formula sums to 700, and the one typed at its end
  // makes 701.
  std::string formula = "=1";
  for (int term = 1; term < 700; ++term) formula += "+1";
  Play({"enter A1 " + formula, "select A1", "key F2", [&] { EXPECT_EQ(EditorText(), formula); },
        "key End + 1 Enter"});
  EXPECT_EQ(Shown("A1"), "701");
  EXPECT_THAT(TakeBoxes(), IsEmpty());

  TestDocument::PutFormulaTooLongForText("A2");
  // A formula that can't be written out as text must not open the editor, since storing a cut text
  // would destroy it. The cell is still a formula after the refusal.
  Play({"select A2", "key F2", [] { EXPECT_FALSE(App().editor.editing()); }});
  EXPECT_THAT(TakeBoxes(), ElementsAre("Formula is too complex"));
  EXPECT_TRUE(ActiveSheet().GetCell(At("A2")).value.IsFormula());
}

TEST_F(CellEntryTest, AShortcutThatTypesNothingStartsNoEntry) {
  // An arrow key would store an entry started by mistake over the old text, so finding it
  // unchanged after the moves shows that none was started.
  Play({"enter A1 kept", "key Ctrl+c Down Up Alt+f Down"});
  EXPECT_EQ(Shown("A1"), "kept");
  for (const std::string key : {"F5", "F6", "F7", "F10", "F11", "F12", "Insert"}) {
    Play({"select A1", "key " + key, [] { EXPECT_FALSE(App().editor.editing()); }, "key Down"});
    EXPECT_EQ(Shown("A1"), "kept") << key;
  }
  // Delete and Back are the opposite case: they start an empty entry, and the Down that follows
  // stores it and so clears the cell.
  Play({"select A1", "key Delete Down", "enter A2 kept", "select A2", "key Back Down"});
  EXPECT_EQ(Shown("A1") + Shown("A2"), "");
}

TEST_F(CellEntryTest, TheEditorStaysInSightWhereverTheCellIs) {
  for (const platform::Size screen : {platform::kKeyboardScreen, kKeypadScreen, {176, 220}}) {
    SCOPED_TRACE(screen.width);
    Restart(screen);
    Play({"select B2", "key F2",
          [] {
            const platform::Point corner = App().PointOfCell(At("B2"));
            EXPECT_EQ(App().editor.rect().left, corner.x);
            EXPECT_EQ(App().editor.rect().top, corner.y);
          },
          "key Escape"});
    // The frozen titles leave no room for the cell.
    Play({"select D11", Command::FreezeTitles, Command::Zoom150, "key Enter", "type seen",
          [] {
            // Here the editor can't simply lie on its cell. It must still start inside the cells
            // area, be more than 10 pixels wide and high, and begin more than 10 pixels before the
            // right edge.
            const platform::Rect& editor = App().editor.rect();
            const platform::Rect& cells = App().layout().cells_area;
            EXPECT_GT(RectHeight(editor), 10);
            EXPECT_GT(RectWidth(editor), 10);
            EXPECT_GE(editor.left, cells.left);
            EXPECT_GE(editor.top, cells.top);
            EXPECT_LE(editor.bottom, cells.bottom);
            EXPECT_LT(editor.left, cells.right - 10);
          },
          "key Enter"});
    EXPECT_EQ(Shown("D11"), "seen");
  }
}

TEST_F(CellEntryTest, TypingInAClearedCellDoesNotBringBackItsColumnsFormat) {
  // The whole column wraps and then A1 alone is cleared, so A1 differs from its column. Typing
  // must keep that difference and not take the column's format again.
  Format("A1:A65536", CellFormat().SetWrap(true), {FormatFlag::Wrap});
  ActiveSheet().ClearFormats(Area("A1"));
  Play({"enter A1 x"});
  EXPECT_FALSE(ActiveSheet().EffectiveFormat(At("A1")).wrap());
}

TEST_F(CellEntryTest, TypingStoresValuesAndTheMenuUndoesThem) {
  Play(
      {"type 12", [&] { EXPECT_EQ(LeftKey(), "Cancel"); }, "key Enter", "type =A1*2", "key Enter"});
  EXPECT_EQ(Shown("A2"), "24");
  EXPECT_EQ(Active(), "A3");
  EXPECT_EQ(LeftKey(), "Select");
  EXPECT_EQ(Narrow(Item(Command::Undo)->text), "Undo Typing in A2");

  // Undo and Redo work on the sheet and also bring the active cell back to the place of the
  // change, here from A3 to A2.
  Play({Command::Undo});
  EXPECT_EQ(Shown("A2"), "");
  EXPECT_EQ(Active(), "A2");
  Play({Command::Redo});
  EXPECT_EQ(Source("A2"), "=A1*2");
}

TEST_F(CellEntryTest, KeysThatEndAnEntry) {
  // Each case starts on B2, which holds "old". After typed text an arrow stores the entry and
  // moves on, but after F2 Left and Right move the caret: "a b F2 Left c" puts c between the two
  // letters and gives "acb". A character typed right after Enter replaces the old text, while
  // after F2 it is added to it. Escape and the left soft key drop the entry and stay on B2.
  const struct {
    std::string keys;
    std::string stored;
    std::string active;
  } cases[] = {
      {"a b Tab", "ab", "C2"},
      {"a b Shift+Tab", "ab", "A2"},
      {"a b Up", "ab", "B1"},
      {"a b Left", "ab", "A2"},
      {"a b F2 Left c Enter", "acb", "B3"},
      {"a b Back Right", "a", "C2"},
      {"a b Escape", "old", "B2"},
      {"a b SoftLeft", "old", "B2"},
      {"F2 Right s Down", "olds", "B3"},
      {"Enter n Enter", "n", "B3"},
      {"Back Enter", "", "B3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Play({"enter B2 old", "key " + c.keys});
    EXPECT_EQ(Shown("B2"), c.stored);
    EXPECT_EQ(Active(), c.active);
    EXPECT_FALSE(App().editor.editing());
  }
}

TEST_F(CellEntryTest, MovesAfterEnterAsTheSettingsSay) {
  App().settings.move_after_enter = MoveAfterEnter::Right;
  Play({"key 1 Enter"});
  EXPECT_EQ(Active(), "B1");
  App().settings.move_after_enter = MoveAfterEnter::None;
  Play({"key 1 Enter"});
  EXPECT_EQ(Active(), "B1");
}

TEST_F(CellEntryTest, ArrowsPointAtCellsAfterAnOperator) {
  // After an operator or an opening bracket, arrows choose a cell, and each new choice starts from
  // the edited cell C1 again. Down Left therefore leads to B2, and the result is 2 * (5 + 1) = 12.
  Play({"enter A1 2", "enter B2 5", "select C1", "type =", "key Left",
        [&] { EXPECT_EQ(EditorText(), "=B1"); }, "key Left", "type *(", "key Down Left",
        [&] { EXPECT_EQ(EditorText(), "=A1*(B2"); }, "type +1)", "key Enter"});
  EXPECT_EQ(Source("C1"), "=A1*(B2+1)");
  EXPECT_EQ(Shown("C1"), "12");
  EXPECT_EQ(Active(), "C2");
}

TEST_F(CellEntryTest, PointingOnAnotherSheetNamesItAndReturns) {
  // Sheet indexes start at 0, so 1 is Sheet2. Pointing goes on there, and Enter must store the
  // formula in the cell where editing began and show its sheet again. The empty B1 counts as 0,
  // which leaves 1.
  Play({"type =1+", "key Down", [] { App().ActivateSheet(1); }, "key PageDown Ctrl+Home Right",
        [&] { EXPECT_EQ(EditorText(), "=1+'Sheet2'!B1"); }, "key Enter"});
  EXPECT_EQ(ActiveSheet().index, 0);
  EXPECT_EQ(Shown("A1"), "1");
}

TEST_F(CellEntryTest, EndingPointingScrollsBackToTheEditedCell) {
  // The scrolled view is checked while pointing, because Escape then has to undo the scrolling as
  // well as the entry, without leaving a step to undo.
  Play({"type =", "key Down PageDown PageDown", [] { EXPECT_GT(App().TopLeftCell().row, 0); },
        "key Escape"});
  EXPECT_EQ(App().TopLeftCell(), At("A1"));
  EXPECT_FALSE(App().pointing());
  EXPECT_FALSE(App().history.CanUndo());
}

TEST_F(CellEntryTest, AKeypadStartsWithEnterAndPointsWithDigitsToo) {
  Restart(kKeypadScreen);
  // Before Enter, a letter or digit starts no entry. In the open editor 4 and 2 are typed as text,
  // but after "=" the digits point: Up goes from A2 to A1, 3 goes right and 1 back left. The
  // result is 42 / 2 = 21.
  Play({"key a 5", [] { EXPECT_FALSE(App().editor.editing()); }, "key Enter 4 2 Enter", "key Enter",
        "type =", "key Up 3 1", "type /2", "key Enter"});
  EXPECT_EQ(Source("A2"), "=A1/2");
  EXPECT_EQ(Shown("A2"), "21");
}

TEST_F(CellEntryTest, ARefusedEntryKeepsTheEditorAndChangesNothing) {
  // The refused text stays open for correction, so typing only the missing bracket is enough to
  // store it.
  Play({"type =(1", "key Enter"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("\")\" missing"));
  EXPECT_EQ(EditorText(), "=(1");
  EXPECT_FALSE(App().history.CanUndo());
  Play({"type )", "key Enter"});
  EXPECT_EQ(Shown("A1"), "1");
}

TEST_F(CellEntryTest, AnUnchangedTextIsStoredOnlyWhenARuleMustSeeIt) {
  TestDocument::Put("A1", "x");
  TestDocument::Put("A2", std::string(3000, 'y'));
  // The first Enter moves on to A2, so these keys confirm both the short text and the one of 3000
  // characters. Neither may count as a change.
  Play({"key F2 Enter F2 Enter"});
  EXPECT_FALSE(CurrentWorkbook().modified());

  ValidationRule rule;
  rule.SetType(ValidationType::List);
  rule.SetInCellList(false);
  ASSERT_TRUE(rule.ParseListSource(u"a,b", false));
  ActiveSheet().validations.Add(std::move(rule), Area("A1"), 0);
  // The text "x" was there before the rule that allows only a and b. Confirming it unchanged must
  // still ask the rule, and answering no keeps the editor open.
  Play({"select A1", "answer no", "key F2 Enter"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("The value you entered is not valid."));
  EXPECT_TRUE(App().editor.editing());
}

TEST_F(CellEntryTest, TheWayOfTypingChoosesTheNumberFormat) {
  Format("A3", CellFormat().SetNumberFormat(builtin_format::MonthYear), {FormatFlag::NumberFormat});
  Format("A4", CellFormat().SetNumberFormat(builtin_format::Text), {FormatFlag::NumberFormat});
  // Typing gives a format only to cells that have none of their own: A3 stays a month and year
  // although a full date is typed. In A4 the text format keeps the formula from being calculated.
  Play({"enter A1 10%", "enter A2 3/4/2021", "enter A3 3/4/2021", "enter A4 =1+1"});
  const auto format_of = [](const char* cell) {
    return ActiveSheet().EffectiveFormat(At(cell)).number_format();
  };
  EXPECT_EQ(format_of("A1"), builtin_format::Percent);
  EXPECT_EQ(format_of("A2"), builtin_format::ShortDate);
  EXPECT_EQ(format_of("A3"), builtin_format::MonthYear);
  EXPECT_EQ(Shown("A4"), "=1+1");
}

TEST_F(CellEntryTest, AMergedAreaTakesTheEntryInItsFirstCell) {
  ActiveSheet().MergeArea(Area("B2:C3"));
  // Left from D3 reaches the merged area at its second row, yet the entry belongs to B2. Enter
  // then leaves the area below its last row, at B4.
  Play({"select D3", "key Left 7 Enter"});
  EXPECT_EQ(Shown("B2"), "7");
  EXPECT_EQ(Active(), "B4");
}

TEST_F(CellEntryTest, ALockedCellNeverOpensTheEditor) {
  ActiveSheet().is_protected = true;
  Play({"key 5 F2 Enter"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("Locked cell", "Locked cell", "Locked cell"));
  EXPECT_FALSE(App().editor.editing());
}

TEST_F(CellEntryTest, WhileEditingTheEditCommandsActOnTheText) {
  // Cut takes the selected "ab", and two pastes give "abab". Undo takes back one paste in the
  // editor, not the entry in A1, and New must not replace the workbook, as the old value of A1
  // shows.
  Play({"enter A1 1", "select B1", "type ab", "key Shift+Home", Command::Cut, Command::Paste,
        Command::Paste, [&] { EXPECT_EQ(EditorText(), "abab"); }, Command::Undo, Command::New,
        Command::CommitEdit});
  EXPECT_EQ(Shown("A1"), "1");
  EXPECT_EQ(Shown("B1"), "ab");
}

TEST_F(CellEntryTest, APasteKeepsToOneLine) {
  TestDocument::PutRows("A1", {{"1", "2"}, {"3", "4"}});
  // Both ways of pasting into the entry after "x" bring only the 1 from the first copied cell, so
  // D2 holds "x11".
  Play({"select A1:B2", Command::Copy, "select D1", "key Ctrl+v Enter", "type x", Command::Paste,
        "key Shift+Insert Enter"});
  EXPECT_EQ(Source("D1") + "|" + Source("D2"), "1|x11");

  ASSERT_TRUE(platform::SetClipboard("other", {}, [] { return u"B5\r\nC7"; }));
  Play({Command::GoTo, "key Ctrl+v", [] { EXPECT_EQ(Text(1019), "B5"); }, "key SoftLeft"});
  EXPECT_EQ(Active(), "B5");
}

TEST_F(CellEntryTest, TheFormulaBarFollowsTheActiveCellAndKeepsSecrets) {
  App().settings.show_formula_bar = true;
  App().SaveSettings();
  Restart();
  Play({"key = 1 + 2 Enter", "enter B1 Go#Icon:6#Task:Return()"});
  EXPECT_EQ(EditorText(), "[Task] Go");
  Play({"key Left"});
  EXPECT_EQ(EditorText(), "=1+2");

  HideFormulaOfA1();
  // Leaving A1 and coming back makes the bar read the cell again now that its formula is hidden.
  // The cell is unlocked, so F2 opens an empty editor, and Enter on that unchanged empty text must
  // not erase the formula.
  Play({"key Right Left", [&] { EXPECT_EQ(EditorText(), ""); }, "key F2",
        [&] { EXPECT_EQ(EditorText(), ""); }, "key Enter"});
  EXPECT_EQ(Source("A1"), "=1+2");
  EXPECT_THAT(TakeBoxes(), IsEmpty());
}

TEST_F(CellEntryTest, ATapOnTheFormulaBarStartsEditing) {
  App().settings.show_formula_bar = true;
  App().SaveSettings();
  Restart();
  // The point must lie on the formula bar. The keys that follow turn 4 into 42 only if the tap
  // opened the old text for editing.
  Play({"enter A1 4", [] { platform::automation::Tap({200, 26}); }, "key End 2 Enter"});
  EXPECT_EQ(Shown("A1"), "42");
}

// The handlers below are lambdas without captures, so they can only report through a variable
// outside the test.
std::vector<std::string> calls;

TEST_F(CellEntryTest, EnterOffersTheCellToTasksListsAndFiltersInTurn) {
  constexpr CommandRow kRows[] = {
      {Command::RunTapTask, [] { return Active() == "A1" && (calls.push_back("tap"), true); }},
      {Command::RunCellTask, [] { calls.push_back("task " + Active()); }},
      {Command::OpenValidationList, [] { calls.push_back("list " + Active()); }},
      {Command::EditFilterColumn,
       [](CommandCall& call) {
         return calls.push_back("filter " + std::to_string(call.number)), true;
       }},
      {Command::RunNewValueTask, [] {
         calls.push_back("new " + Active());
         App().selection_moved_by_task = true;
       }}};
  InstallCommands(kRows);
  TestDocument::PutRows("A1", {{"a#Task:1", "b#Task:1", "c", "d", "e"}});
  ValidationRule rule;
  rule.SetType(ValidationType::List);
  ActiveSheet().validations.Add(std::move(rule), Area("A1:C1"), 0);
  ActiveSheet().auto_filter.SetRange(Area("A1:D5"));

  calls.clear();
  // Enter stops at the first taker. A1 is taken by the tap task, B1 by its own task, C1 has no
  // task and opens the list, and D1 has no rule either and opens the filter of column 3, counted
  // from 0. Nothing takes E1, so Enter opens the editor and a second Enter stores the text. The
  // handler then says that a task moved the selection, which keeps the active cell on E1.
  Play({"key Enter Right Enter Right Enter Right Enter Right Enter Enter"});
  EXPECT_THAT(calls, ElementsAre("tap", "task B1", "list C1", "filter 3", "new E1"));
  EXPECT_EQ(Active(), "E1");
}

}  // namespace
}  // namespace qalt
