// The dialogs in which tasks are written, and those that tasks open.
#include "resources/dialogs/tasks.h"
#include "tasks/task_test.h"

namespace qalt {
namespace {

using testing::ElementsAre;

class TaskDialogsTest : public TaskTest {
 protected:
  // Defines the task with the keys alone.
  void Define(const std::string& name, const std::string& source, TriggerKind kind,
              const std::string& trigger, bool global = false) {
    std::vector<Step> steps = {Command::WorkbookTask,
                               DialogCommand::New,
                               "type " + name,
                               "key Tab",
                               "type " + Quoted(source),
                               "key SoftLeft",
                               Focus(WorkbookTaskControl::RunOn)};
    // RunOn starts at its first choice, so the number of steps to the right is the value of the
    // kind. The enumerators must keep the order of the choices.
    steps.insert(steps.end(), static_cast<size_t>(kind), "key Right");
    steps.insert(steps.end(), {"key Down", "type " + trigger});
    if (global) steps.emplace_back("key Down Space");
    steps.emplace_back("key SoftLeft");
    Play(steps);
  }

  static std::string Names() {
    std::string names;
    for (const TaskRecord& task : book().tasks) names += Narrow(task.name);
    return names;
  }
};

class TaskRoundTripTest : public TaskDialogsTest,
                          public testing::WithParamInterface<const char*> {};

TEST_P(TaskRoundTripTest, EveryKindOfTaskIsDefinedFiresAndSurvivesARestart) {
  Define("Everywhere", "MsgBox(`global`)", TriggerKind::MenuItem, "My tool", /*global=*/true);
  Define("Report", "MsgBox(`menu`)", TriggerKind::MenuItem, "Make report");
  Define("Tap", "MsgBox(`tap`)", TriggerKind::TapOnCell, "Sheet1!B2:C3");
  Define("Entry", "MsgBox(D4)", TriggerKind::NewValue, "D4");
  Play({"select A5", Command::CellTask, "type Press", "key Down Right Down",
        "type " + Quoted("MsgBox(`cell`)"), "key SoftLeft"});
  EXPECT_EQ(Source("A5"), Quoted("Press#Icon:1#Task:MsgBox(`cell`)"));

  const auto fire_all = [&](const std::string& entry) {
    EXPECT_EQ(Item(Command::FirstTask)->text, u"My tool");
    EXPECT_EQ(Item(Command::FirstTask + 1)->text, u"Make report");
    // The third command lies past the four tasks and must show no box. C3 lies in the area of Tap,
    // and the entry in D4 sets off Entry.
    Play({Command::FirstTask, Command::FirstTask + 1, Command::FirstTask + 4, "select C3",
          "key Enter", "select D4", "type " + entry, "key Enter", "select A5", "key Enter"});
    EXPECT_EQ(Boxes(), "global|menu|tap|" + entry + "|cell");
  };
  fire_all("1");

  const std::vector<TaskRecord> tasks(book().tasks.begin(), book().tasks.end());
  const std::u16string path = sandbox.Path(std::string("tasks.") + GetParam());
  Play({"save " + platform::HostPath(path)});
  Restart();
  // Only the global task outlives a restart by itself. Opening the file must then give the same
  // four tasks, with Everywhere not doubled.
  EXPECT_EQ(Names(), "Everywhere");
  Play({"open " + platform::HostPath(path)});
  EXPECT_EQ(std::vector(book().tasks.begin(), book().tasks.end()), tasks);
  fire_all("2");
}

INSTANTIATE_TEST_SUITE_P(Formats, TaskRoundTripTest, testing::Values("qx", "xls", "pxl"));

TEST_F(TaskDialogsTest, TasksAreMovedDeletedAndRun) {
  for (const std::string name : {"One", "Two", "Three"}) AddTask(name, "MsgBox(`" + name + "`)");
  // One goes to the end: Two, Three, One. The third MoveDown changes nothing, Left selects Three
  // for deletion, and Run shows "One". The functions among the steps run while the dialog is open.
  Play({Command::WorkbookTask, [] { EXPECT_FALSE(Item(DialogCommand::MoveUp)->enabled); },
        DialogCommand::MoveDown, DialogCommand::MoveDown,
        [] { EXPECT_FALSE(Item(DialogCommand::MoveDown)->enabled); }, DialogCommand::MoveDown,
        "key Left", DialogCommand::Delete, "key Right", DialogCommand::Run});
  EXPECT_EQ(Names(), "TwoOne");
  EXPECT_EQ(Boxes(), "One");
  EXPECT_TRUE(book().modified());
}

TEST_F(TaskDialogsTest, AWrongTriggerKeepsTheDialogOpenButNotTheTaskSelected) {
  AddTask("One", "Beep()");
  AddTask("Two", "Beep()");
  // Turning to a menu item offers the task's name as its text. Emptying it, or going on to a cell
  // trigger without a reference, keeps the dialog open with a message. Leaving One for Two with
  // "?" also gives a message, but the selection does move, so selected_task ends as 1.
  Play({Command::WorkbookTask, "key Down Right",
        [] { EXPECT_EQ(Text(WorkbookTaskControl::Trigger), "One"); }, "key Down Back SoftLeft",
        [&] { EXPECT_EQ(Boxes(), "Text to display on menu expected"); }, "key Up Right SoftLeft",
        [&] {
          EXPECT_EQ(Boxes(), "Reference expected");
          EXPECT_EQ(Top().focus, WorkbookTaskControl::Trigger);
        },
        "type ?", Focus(WorkbookTaskControl::Tasks), "key Right SoftLeft"});
  EXPECT_EQ(Boxes(), "Reference expected");
  EXPECT_EQ(book().selected_task, 1);
}

TEST_F(TaskDialogsTest, AGlobalTaskMayNameASheetThatTheWorkbookLacks) {
  const TaskRecord task{u"Far", u"Beep()", true, TriggerKind::TapOnCell, {0, 7, 7, Area("A1")}};
  // Sheet index 7 lies past the three sheets of the workbook; accepting the dialog must still give
  // back an equal record.
  book().tasks.Add(task);
  Play({Command::WorkbookTask, "key SoftLeft"});
  EXPECT_EQ(book().tasks[0], task);
}

TEST_F(TaskDialogsTest, CancellingANewTaskLeavesNoneSelected) {
  AddTask("One", "Beep()");
  // The first SoftLeft leaves the editor open with TaskName in it. After Escape no task is
  // selected, so Delete removes nothing and One is still there for Right to select.
  Play({Command::WorkbookTask, DialogCommand::New, "key SoftLeft",
        [] { EXPECT_EQ(Text(TaskEditorControl::Name), "TaskName"); }, "key Escape",
        [] {
          EXPECT_FALSE(Item(DialogCommand::Run)->enabled);
          EXPECT_FALSE(Control(WorkbookTaskControl::RunOn).enabled);
        },
        DialogCommand::Delete, "key Right", [] { EXPECT_TRUE(Item(DialogCommand::Run)->enabled); },
        "key SoftLeft"});
  EXPECT_EQ(Names(), "One");
  EXPECT_FALSE(book().modified());
}

TEST_F(TaskDialogsTest, ASyntaxErrorIsStoredAndGetsTheCaret) {
  // The caret lands before "to", the token that was unexpected. Typing there gives x = 1 for i = 1
  // to 2, and " end" at the end completes the loop. The last two SoftLefts close the editor and
  // then the list of tasks.
  Play({Command::WorkbookTask, DialogCommand::New, "key Tab", "type x = 1 to 2", "key SoftLeft",
        [&] {
          EXPECT_EQ(Boxes(), "Unexpected token");
          EXPECT_EQ(book().tasks[0].source, u"x = 1 to 2");
        },
        "type for i = 1 ", "key End", "type  end", "key SoftLeft SoftLeft"});
  ASSERT_EQ(book().tasks.size(), 1);
  EXPECT_EQ(book().tasks[0].source, u"x = 1 for i = 1 to 2 end");
}

TEST_F(TaskDialogsTest, ACellTaskHasALimitAndCanBeUndoneOrRemoved) {
  const std::string text(200, 't');
  const std::string source = "x = " + std::string(30, '1');
  // The text of 200, "#Task:" with 6 and a source of 4 + 30 make 240 characters, which fit. The
  // extra 1 makes 241 and is refused, until Back removes it.
  Play({Command::CellTask, "type " + text, Focus(TaskEditorControl::Definition),
        "type " + source + "1", "key SoftLeft", "key Back SoftLeft"});
  EXPECT_THAT(Boxes(), testing::StartsWith("Task is too long"));
  EXPECT_EQ(Source("A1"), text + "#Task:" + source);

  // Emptying the definition removes the task but keeps the cell's text.
  Play({Command::CellTask, Focus(TaskEditorControl::Definition), "key Ctrl+a Back SoftLeft"});
  EXPECT_EQ(Source("A1"), text);
  Play({Command::Undo});
  EXPECT_EQ(Source("A1"), text + "#Task:" + source);
}

TEST_F(TaskDialogsTest, InsertFunctionLeavesTheCaretBetweenTheParentheses) {
  // The choice first offered is Chart. The 1 typed after it shows where the caret is.
  Play({Command::CellTask, DialogCommand::InsertFunction, platform::kOk, "type 1",
        [] { EXPECT_EQ(Text(TaskEditorControl::Definition), "Chart(1)"); }, "key Escape"});
}

TEST_F(TaskDialogsTest, ProtectionKeepsBothDialogsShut) {
  Play({Task("ProtectSheet(true)"), Command::WorkbookTask, Command::CellTask,
        [] { EXPECT_EQ(Top().kind, platform::automation::WindowKind::Main); }});
}

TEST_F(TaskDialogsTest, YesNoBoxAndInputBoxGiveTheAnswer) {
  // Unless told otherwise, the box is answered with yes, so "A?" gives true.
  Play({Task("MsgBox(YesNoBox(`A?`))"), "answer no", Task("MsgBox(YesNoBox(`B?`))")});
  EXPECT_EQ(Boxes(), "A?|true|B?|false");

  const auto expect_box = [](const std::string& text) {
    return [text] {
      EXPECT_EQ(Top().caption, u"Name");
      EXPECT_EQ(Text(InputBoxControl::Text), text);
    };
  };
  // The 12 is the text the box starts with. One of 100 characters isn't taken over, so that box
  // starts empty, and Escape makes its result blank.
  Play({Task("MsgBox(InputBox(`Name`, 12))"), expect_box("12"), "type Ada", "key Enter",
        Task("MsgBox(IsBlank(InputBox(`Name`, Rept(`x`, 100))))"), expect_box(""), "key Escape"});
  EXPECT_EQ(Boxes(), "Ada|true");
}

TEST_F(TaskDialogsTest, ListBoxOffersARangeColumnByColumn) {
  TestDocument::PutRows("A1", {{"a", "50%"}, {"", "c"}, {"b"}});
  // Blank cells are left out, and 50% appears as 0.5. The second item, b, gives its place, 2; with
  // `true` the third gives its value, 0.5 * 2 = 1. Escape gives !!NA, and so does a range with
  // nothing to choose.
  Play({Task("MsgBox(ListBox(`Pick`, A1:B65536))"),
        [] {
          EXPECT_EQ(Top().caption, u"Pick");
          EXPECT_THAT(Control(ListBoxControl::Items).items, ElementsAre(u"a", u"b", u"0.5", u"c"));
        },
        "key Down Enter", Task("MsgBox(ListBox(`Pick`, A1:B3, true) * 2)"), "key Down Down Enter",
        Task("MsgBox(ListBox(`Pick`, A1:B3))"), "key Escape",
        Task("MsgBox(ListBox(`Pick`, D1:D9))"), "key SoftLeft"});
  EXPECT_EQ(Boxes(), "2|1|!!NA|!!NA");
}

TEST_F(TaskDialogsTest, ATaskGoesOnFromTheCellThatFindDialogFound) {
  TestDocument::PutRows("C7", {{"pear", "12"}});
  // The dialog selects C7 before the task goes on, so one column to the right is D7, 12.
  Play({Task("FindDialog() MsgBox(CellRefR(1, 0))"), "type pear", "key SoftLeft", "key Escape"});
  EXPECT_EQ(Boxes(), "12");
}

TEST_F(TaskDialogsTest, FileBoxGivesThePathOfAFileThatPassesItsFilter) {
  sandbox.Write("a.txt", "");
  sandbox.Write("b.csv", "");
  const Step ask = Task("MsgBox(FileBox(`Data`, `Tables|*.csv`))");
  Play({ask, "key End SoftLeft", ask, "key Escape"});
  EXPECT_THAT(TakeBoxes(), ElementsAre(testing::EndsWith("\\b.csv"), ""));
}

TEST_F(TaskDialogsTest, ListBox2ReadsTheChosenItemAsAValue) {
  // The empty text and the error are left out of the list. "10" becomes a number, "=abc" stays
  // text, and Escape gives a result that adds nothing to "false".
  const Step ask = Task("x = ListBox2(`Pick`, `10`, ``, 1/0, `=abc`) MsgBox(IsNumber(x) & x)");
  Play({ask, [] { EXPECT_THAT(Control(ListBoxControl::Items).items, ElementsAre(u"10", u"=abc")); },
        "key Enter", ask, "key Down Enter", ask, "key Escape"});
  EXPECT_EQ(Boxes(), "true10|false=abc|false");
}

}  // namespace
}  // namespace qalt
