// The task commands that work on the workbook and the view.
#include <limits>
#include <set>

#include "engine/function_table.h"
#include "engine/interpreter.h"
#include "support/document_snapshot.h"
#include "tasks/task_test.h"

namespace qalt {
namespace {

// A task's source, with backquotes around its texts, and the texts of the boxes it shows, joined
// by "|".
struct Case {
  std::string source;
  std::string boxes;
};

class CommandsTest : public TaskTest {
 protected:
  // Each case starts from a new workbook with a small table.
  void Check(const std::vector<Case>& cases) {
    for (const Case& each : cases) {
      StartAfresh();
      EXPECT_EQ(Run(each.source), each.boxes) << each.source;
    }
  }

  static void StartAfresh() {
    App().NewWorkbookCommand();
    // The rows are 3 c, 1 a and 2 B, and C3 is A1 * 2 = 6. The expected texts of the cases derive
    // from these, so a change here affects most of them.
    TestDocument::PutRows("A1", {{"3", "c"}, {"1", "a"}, {"2", "B", "=A1*2"}});
    TestDocument::Recalculate();
  }
};

TEST_F(CommandsTest, ReferencesAndTheSelection) {
  // The column comes before the row: CellRef(2, 1) is B1, "c". With B2 active, CellRefR(-1, 1) is
  // A3, 2. Sel and ActiveSheet return what held before the call, so `home` leads back to the first
  // sheet and the three calls of ActiveSheet give 1, 2, 3. RangeRef(2, 3, 1, 1) makes its first
  // corner, B3, the active cell.
  Check({
      {"MsgBox(CellRef(2, 1) & Row(CellRef(256, 65536)))", "c65536"},
      {"Set(Sheet2!A1, 8) MsgBox(CellRef(1, 1, 2) & CellRef(1, 1, `SHEET2`))", "88"},
      {"Sel(B2) MsgBox(ActiveCell() & CellRefR(-1, 1))", "a2"},
      {"r = RangeRef(1, 1, 1, 3) MsgBox(Sum(r))", "6"},
      {"Sel(RangeRef(2, 3, 1, 1)) MsgBox(ActiveCell() & Count(Sel()))", "B3"},
      {"home = Sel(Sheet3!B2) Set(A1, 9) Sel(home) MsgBox(A1 & Sheet3!A1)", "39"},
      {"MsgBox(ActiveSheet(`sheet2`) & ActiveSheet(3) & ActiveSheet())", "123"},
      {"MsgBox(TopLeftCell(B3)) MsgBox(TopLeftCell())", "3|B"},
      {"MsgBox(LastRow() & LastCol() & LastCol(1) & LastRow(4) & LastCol(65536))", "33200"},
      {"ActiveSheet(2) MsgBox(LastRow() & LastCol())", "00"},
  });
}

TEST_F(CommandsTest, ABadArgumentIsTheResultAndChangesNothing) {
  const std::pair<std::string, std::string> kCases[] = {
      {"CellRef(257, 1)", "!!Val"},
      {"CellRef(1, 0)", "!!Val"},
      {"CellRef(1/0, 1)", "!!Div0"},
      {"CellRef(1, 1, 4)", "!!Val"},
      {"CellRef(1, 1, true)", "!!Val"},
      {"CellRef(1, 1, `Nowhere`)", "!!Ref"},
      {"CellRefR(-1, 0)", "!!Val"},
      {"CellRefR(0, 1e300)", "!!Val"},
      {"RangeRef(1, 1, 1, 65537)", "!!Val"},
      {"ActiveSheet(`Nowhere`)", "!!Val"},
      {"Sel(5)", "!!Ref"},
      {"Sel(CellRef(0, 0))", "!!Val"},
      {"Set(A1:A2, 1)", "!!Ref"},
      {"Set(A1, 1/0)", "!!Div0"},
      {"Set(A1, 1e308 * 10)", "!!Num"},
      {"LastRow(257)", "!!Val"},
      {"RowHeight(-1)", "!!Val"},
      {"RowHeight(100001)", "!!Val"},
      {"ColWidth(1000001)", "!!Val"},
      {"RowHide(`perhaps`)", "!!Val"},
      {"SheetName(4)", "!!Val"},
      {"SheetIndex(`Nowhere`)", "!!Val"},
      {"GoalSeek(C3, 1, A1:A2)", "!!Ref"},
      {"GoalSeek(A2, 1, A1)", "!!Ref"},
      {"GoalSeek(C3, 1, C3)", "!!Ref"},
      {"YesNoBox(1/0)", "!!Div0"},
      {"InputBox(1/0)", "!!Div0"},
      {"ListBox(`Title`, 5)", "!!Ref"},
  };
  // One workbook serves for the whole list, because no call may change it. A moved selection would
  // go unseen here, as the snapshot leaves it out.
  StartAfresh();
  const std::string before = DocumentSnapshot();
  for (const auto& [call, error] : kCases) {
    EXPECT_EQ(ResultOf(call), error) << call;
    EXPECT_EQ(DocumentSnapshot(), before) << call;
    // Catches a write that puts back the same contents, which the snapshot can't show.
    EXPECT_FALSE(book().modified()) << call;
  }
}

TEST_F(CommandsTest, CellsChangeAndFormulasFollow) {
  // Sorting by column 1 puts 1 in A1, so C3 becomes 2. Inserting at A2 moves whole rows: the old
  // A2 is then in A3 and the formula in C4, "16". Pasting C3 into C4 shifts its reference to A2,
  // which gives 2, while the paste with options shows 6. Paste(0) brings the unlocked format
  // without the 3. GoalSeek on B1 fails, since C3 doesn't depend on it.
  Check({
      {"Set(A1, A2) MsgBox(C3)", "2"},
      {"Set(A1, D9) MsgBox(IsBlank(A1))", "true"},
      {"Clear() MsgBox(C3)", "0"},
      {"CellTask(`4`, `Beep()`) MsgBox(C3)", "8"},
      {"Sel(A1:B3) Sort(1) MsgBox(B1 & B2 & B3 & C3)", "aBc2"},
      {"Sel(A1:B3) Sort(2, false) MsgBox(B1 & B2 & B3)", "cBa"},
      {"Sel(A1:B3) Sort(1, 1, 0, 1, 0, 1, 0) MsgBox(B1 & B2 & B3)", "caB"},
      {"Sel(A1:B3) Sort(1, 0, 0, 1, 0, 1, 1, 0, 1) MsgBox(A1 & A2 & A3)", "caB"},
      {"Sel(A2) InsertCells(false) MsgBox(A3 & C4)", "16"},
      {"DeleteCells(true) MsgBox(A1) MsgBox(B3)", "c|!!Ref"},
      {"Sel(C3) Copy() Sel(C4) Paste() MsgBox(C4)", "2"},
      {"Sel(C3) Copy() Sel(C4) Paste(1, 1, 1, 0, 1) MsgBox(C4)", "6"},
      {"Locked(0) Copy() Sel(A2) Paste(0) MsgBox(A2 & Locked()) Paste() MsgBox(A2)", "1false|3"},
      {"MsgBox(GoalSeek(C3, 10, A1) & Round(A1, 9))", "5"},
      {"MsgBox(GoalSeek(C3, 10, B1))", "!!Num"},
  });
}

TEST_F(CommandsTest, SetKeepsTheTaskOfACell) {
  Run("CellTask(`Old`, `Beep()`, 6) Set(A1, 7) Sel(A2) CellTask(`Plain`, `Beep()`, 99)");
  // The 7 replaces "Old" but leaves the icon and the task. For A2 the icon number 99 is dropped.
  EXPECT_EQ(Source("A1"), "7#Icon:6#Task:Beep()");
  EXPECT_EQ(Source("A2"), "Plain#Task:Beep()");
}

TEST_F(CommandsTest, SettingsGiveTheirStateBeforeTheCall) {
  // A height of 30.9 is cut to 30, and 100000 is held to 2184, though 100001 is refused as a bad
  // argument. Zoom stays between 10 and 300 and is the same on sheet 2. FreezeTitles without an
  // argument toggles: the four calls find false, true, true and false, as the third has switched
  // it off again.
  Check({
      {"Sel(A2:A3) MsgBox(RowHide(true)) Sel(A3) MsgBox(RowHide())", "false|true"},
      {"Sel(B1:C1) MsgBox(ColHide(true)) MsgBox(ColHide(false)) MsgBox(ColHide())",
       "false|true|false"},
      {"RowHeight(30.9) MsgBox(RowHeight(100000)) MsgBox(RowHeight())", "30|2184"},
      {"ColWidth(1000) MsgBox(ColWidth(1000000)) MsgBox(ColWidth(0)) MsgBox(ColHide())",
       "1000|32767|true"},
      {"h = RowHeight(90) RowHide(true) RowAutoFit() MsgBox(RowHeight() - h & RowHide())",
       "0false"},
      {"w = ColWidth() ColAutoFit() MsgBox(ColWidth() < w)", "true"},
      {"MsgBox(Zoom(5)) MsgBox(Zoom(1000)) ActiveSheet(2) MsgBox(Zoom())", "100|10|300"},
      {"Sel(B2) MsgBox(FreezeTitles() & FreezeTitles(true) & FreezeTitles() & FreezeTitles(0))",
       "falsetruetruefalse"},
      {"MsgBox(FullScreen(true) & FullScreen(true) & FullScreen(false))", "falsetruetrue"},
      {"MsgBox(Filter(true) & Filter(true) & Filter(false) & Filter(false))", "falsetruetruefalse"},
      {"MsgBox(Modified(true)) MsgBox(Modified())", "false|true"},
      {"MsgBox(ProtectSheet(true)) MsgBox(ProtectSheet())", "false|true"},
      {"Sel(A1:B1) MsgBox(Locked(false) & Hidden(true)) Sel(B1) MsgBox(Locked() & Hidden()) "
       "ClearFormat() MsgBox(Locked())",
       "truefalse|falsetrue|true"},
  });
}

TEST_F(CommandsTest, HidingFilteredRowsRecalculates) {
  StartAfresh();
  // Hiding row 2 under a filter takes its 1 out of 3 + 1 + 2, which leaves 5; showing it gives 6
  // again. D1 stands in a row that stays visible.
  TestDocument::Put("D1", "=Subtotal(9,A1:A3)");
  EXPECT_EQ(Run("Sel(A1) Filter(true) Sel(A2) RowHide(true) MsgBox(D1) RowHide(false) MsgBox(D1)"),
            "5|6");
}

TEST_F(CommandsTest, Sheets) {
  // Names are cut to 39 characters, hence 39 + 39 = 78. A name that is blank or taken, whatever
  // its case, is refused without an error, and so is deleting the last sheet: the loop's third
  // round leaves Sheet3. Hiding the active sheet makes the next one active but keeps the count at
  // 3.
  Check({
      {"InsertSheet(`New`) MsgBox(SheetsCount() & SheetName(4) & SheetIndex(`NEW`))", "4New4"},
      {"InsertSheet(Rept(`x`, 99)) RenameSheet(Rept(`y`, 99)) "
       "MsgBox(Len(SheetName(4) & SheetName(1)))",
       "78"},
      {"RenameSheet(`sheet2`) RenameSheet(``) RenameSheet(` ` & Char(9)) MsgBox(SheetName(1))",
       "Sheet1"},
      {"InsertSheet(`Plan`) InsertSheet(`PLAN`) InsertSheet(`sheet1`) InsertSheet(``) "
       "InsertSheet(`  `) MsgBox(SheetsCount() & SheetName(4))",
       "4Plan"},
      {"HideSheet(true) MsgBox(ActiveSheet() & SheetsCount())", "23"},
      {"DeleteSheet(`Nowhere`) MsgBox(Modified())", "false"},
      {"for i = 1 to 3 DeleteSheet(SheetName(1)) end MsgBox(SheetsCount() & SheetName(1))",
       "1Sheet3"},
      {"ActiveSheet(3) Set(A1, 4) DeleteSheet(`Sheet2`) MsgBox(A1) MsgBox(Sheet2!A1)", "4|!!Ref"},
  });
}

TEST_F(CommandsTest, EveryChangeMarksTheWorkbookModified) {
  for (const std::string call : {"Set(A1, 1)",     "CellTask(1, 2)",      "Clear()",
                                 "Sort(1)",        "GoalSeek(C3, 1, A1)", "FormatPainter(B2)",
                                 "ClearFormat()",  "Locked(0)",           "Hidden(1)",
                                 "ComboBox(`a`)",  "ClearValidation()",   "RowHide(1)",
                                 "ColHide(1)",     "RowHeight(9)",        "ColWidth(9)",
                                 "RowAutoFit()",   "ColAutoFit()",        "InsertCells(1)",
                                 "DeleteCells(1)", "InsertSheet(1)",      "DeleteSheet(`Sheet2`)",
                                 "RenameSheet(1)", "HideSheet(1)",        "ProtectSheet(1)",
                                 "Zoom(50)",       "FreezeTitles()"}) {
    // Check starts from a new workbook for each call, so a mark left by one can't hide that
    // another sets none. ClearFormat() has to set it even on plain cells.
    Check({{call + " MsgBox(Modified())", "true"}});
  }
}

TEST_F(CommandsTest, DeletingTheLastGroupedRowTakesTheOutlineBarAway) {
  // A2:IV2 covers all 256 columns, so the group is one of rows.
  Play({"select A2:IV2", Command::Group});
  ASSERT_EQ(ActiveSheet().outline_depth.rows, 2);
  EXPECT_EQ(Run("Sel(A2:IV2) DeleteCells(false)"), "");
  EXPECT_EQ(ActiveSheet().outline_depth.rows, 0);
}

TEST_F(CommandsTest, ComboBoxAddsAListRuleThatClearValidationRemoves) {
  // ClearValidation acts on A2 alone, so A1 keeps its rule of two items. The empty list then adds
  // no rule to A2.
  EXPECT_EQ(Run("Sel(A1:A2) ComboBox(`red, green`) Sel(A2) ClearValidation() ComboBox(``)"), "");
  ASSERT_TRUE(sheet().validations.HasInCellList(At("A1")));
  EXPECT_EQ(sheet().validations.RuleForCell(At("A1"))->items.size(), 2);
  EXPECT_FALSE(sheet().validations.RuleForCell(At("A2")));
}

TEST_F(CommandsTest, FormatPainterCarriesAMergedBoxOverAsAnOutline) {
  PartialFormat box;
  box.format = CellFormat::WorkbookDefault().SetMerge(true).SetWrap(true);
  for (const Edge edge : kAllEdges) box.format.SetBorderStyle(edge, kThinLine);
  box.format_mask.SetAll();
  book().SheetAt(1)->ApplyFormatToRange(Area("A1"), box);

  Run("Sel(B2:C3) FormatPainter(Sheet2!A1)");
  EXPECT_EQ(sheet().merged_areas.FindContaining(At("C3")), Area("B2:C3"));
  EXPECT_TRUE(sheet().EffectiveFormat(At("C3")).wrap());
  EXPECT_EQ(sheet().GetCellLeftBorderStyle(At("B2")), kThinLine);
  // B2's right edge lies inside the painted area, so the line of the box mustn't appear there.
  EXPECT_EQ(sheet().GetCellRightBorderStyle(At("B2")), kNoLine);

  // B2:C3 is still selected, and the plain A1 now takes the merge and the wrap away.
  Run("FormatPainter(A1)");
  EXPECT_TRUE(sheet().merged_areas.empty());
  EXPECT_FALSE(sheet().EffectiveFormat(At("C3")).wrap());
}

// Stands in for Abs, and notes what a call has left behind.
std::optional<std::pair<int, bool>> left_behind;
// Leaves the value on the stack, where it serves as the result of Abs.
void Inspect(ValueStack& stack) { left_behind = {stack.size(), stack.pending_error().has_value()}; }

class EveryCommandTest : public CommandsTest {
 protected:
  // The handlers outlive the test, so the real Abs goes back even when an assertion ends the body
  // early.
  ~EveryCommandTest() override { InstallHandlers({{{Function::Abs, abs_}}}); }

  // Calls the command with the arguments from `first` on, `stride` apart, and then Inspect.
  void Call(int index, int count, size_t first, size_t stride) {
    const OwnedValue arguments[] = {
        OwnedValue(),
        CellValue::Number(1),
        CellValue::Number(-1e300),
        CellValue::Number(1e300),
        CellValue::Number(std::numeric_limits<double>::quiet_NaN()),
        CellValue::Integer(2),
        CellValue::DateTime(2.5),
        CellValue::Logical(true),
        CellValue::Error(ErrorValue::Div0),
        OwnedValue::Text(u""),
        OwnedValue::Text(u"Sheet2"),
        CellValue::CellRef(At("A2")),
        CellValue::AreaRef(Area("A1:C3")),
        CellValue::AreaRef({2, 2, 0, 0}),
        CellValue::Reference(ReferenceArea::OnSheet(9, Area("A1"))),
        CellValue::Reference({7, 0, 0, Area("A1")}),
        CellValue::Reference({0, 0, 2, Area("A1")}),
    };
    static_assert(std::size(arguments) == kKinds);
    CodeBuffer code;
    // The index wraps round: from 16 with a stride of 2, three arguments are numbers 16, 1 and 3.
    // A stride of 0 repeats one value.
    for (int at = 0; at < count; ++at)
      code.EmitConstant(*arguments[(first + at * stride) % kKinds]);
    code.EmitCall(FunctionIndex(index), count);
    // Abs takes the command's result as its argument, so Inspect sees the stack just as the
    // command left it.
    code.EmitCall(Function::Abs, 1);
    const UpdateLock lock;
    CurrentInterpreter().RunProgram(code.Detach());
    ErrorStatus::Clear();
  }

  static constexpr size_t kKinds = 17;

 private:
  // Read at construction, before the test body puts Inspect in its place.
  const FunctionHandler abs_ = GetFunctionHandler(Function::Abs);
};

TEST_F(EveryCommandTest, LeavesOneResultForArgumentsOfAnyKind) {
  constexpr int kFirstCommand = 250;
  constexpr int kLastCommand = 318;
  InstallHandlers({{{Function::Abs, Inspect}}});
  // The user cancels whatever comes up.
  platform::automation::SetBoxAnswers(platform::automation::BoxAnswers::No);
  platform::automation::SetInputHook(
      [] { platform::automation::PressKey({platform::Key::Escape}); });

  for (int index = kFirstCommand; index <= kLastCommand; ++index) {
    const FunctionEntry& entry = GetFunctionEntry(index);
    SCOPED_TRACE(Narrow(entry.name));
    EXPECT_NE(GetFunctionHandler(index), nullptr);
    // A program that Return ends wouldn't reach Inspect.
    if (!GetFunctionHandler(index) || FunctionIndex(index) == Function::Return) continue;
    StartAfresh();
    // Nothing may reach the real files.
    book().has_outside_content = true;

    // A set, so that equal limits run once. Without arguments there is one call, with one argument
    // 17, and with more 17 * 3 = 51. The calls of one command share a workbook, with whatever
    // earlier ones did to it.
    for (const int count : std::set<int>{entry.min_arguments, entry.max_arguments}) {
      for (size_t first = 0; first < (count == 0 ? 1 : kKinds); ++first) {
        for (size_t stride = 0; stride < (count > 1 ? 3 : 1); ++stride) {
          // Emptied so that a call which never reaches Inspect fails instead of passing on the
          // last result.
          left_behind.reset();
          Call(index, count, first, stride);
          ASSERT_EQ(left_behind, std::pair(1, false)) << count << " " << first << " " << stride;
        }
      }
    }
  }
  platform::automation::SetInputHook({});
}

}  // namespace
}  // namespace qalt
