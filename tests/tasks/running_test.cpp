// Running, calling and breaking tasks, and the events that start them.
#include "platform/registry.h"
#include "tasks/execute_task.h"
#include "tasks/global_tasks.h"
#include "tasks/task_test.h"
#include "tasks/triggers.h"

namespace qalt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using RunningTest = TaskTest;

TEST_F(RunningTest, OnlyARunThatChangesTheWorkbookClearsTheUndoHistory) {
  AddTask("Change", "Set(B1, 1)");
  const std::pair<std::string, bool> kCases[] = {
      {"x = A1 + 1 Sel(B2)", true}, {"Set(B1, 1/0)", true}, {"Set(B1, 1)", false},
      {"Modified(false)", false},   {"Change", false},
  };
  for (const auto& [source, can_undo] : kCases) {
    Play({"enter A1 =Rand()", "enter A1 1", Task(source)});
    EXPECT_EQ(App().history.CanUndo(), can_undo) << source;
    EXPECT_EQ(Item(Command::Undo)->enabled, can_undo) << source;
  }
}

TEST_F(RunningTest, NothingRunsOfASourceThatDoesNotCompile) {
  EXPECT_EQ(Run("Set(A1, 1) to"), "Unexpected token");
  EXPECT_EQ(Shown("A1"), "");
  EXPECT_TRUE(book().task_variables.empty());
  ExecuteTask({});
  EXPECT_FALSE(ErrorStatus::IsPending());
}

TEST_F(RunningTest, ACalledTaskHasItsOwnVariablesAndReturnsToItsCaller) {
  AddTask("Inner", "x = 7 MsgBox(x) Return() MsgBox(`never`)");
  EXPECT_EQ(Run("x = 1 RunTask(`INNER`) Inner RunTask(`Nobody`) MsgBox(x) Return() MsgBox(2)"),
            "7|7|1");
}

TEST_F(RunningTest, TheCallerGoesOnAtTheSheetWhereTheCalledTaskEnded) {
  AddTask("Turn", "ActiveSheet(2)");
  Run("Turn Set(A1, 5)");
  EXPECT_EQ(Shown("Sheet2!A1"), "5");
}

// Loops inside each other, each with a variable of its own.
std::string NestedLoops(int depth) {
  std::string loops;
  for (int level = 0; level < depth; ++level) {
    loops += "for k" + std::string{char('a' + level / 26), char('a' + level % 26)} + " = 1 to 1 ";
  }
  loops += "Set(A3, A3 + 1)";
  for (int level = 0; level < depth; ++level) loops += " end";
  return loops;
}

TEST_F(RunningTest, ATaskStoppedAtALimitSaysSoOnceAndKeepsWhatItDid) {
  AddTask("Deep", "Set(A1, A1 + 1) Deep");
  AddTask("Twice", "Set(A1, A1 + 1) Twice Twice");
  // Runs inside each other share one stack, which this fills before the depth of runs counts.
  AddTask("Heavy",
          "for ka = 1 to 2 for kb = 1 to 2 for kc = 1 to 2 Set(A2, A2 + 1) Heavy end end end");
  AddTask("Loops", NestedLoops(190));
  const auto stopped = [](const std::string& name) {
    return "Task " + name +
           " was stopped: its tasks, loops or formulas were nested deeper than Qalt allows.";
  };
  const std::pair<std::string, std::string> kCases[] = {
      {"Deep MsgBox(A1)", stopped("Deep") + "|99"},
      {"Twice MsgBox(A1)", stopped("Twice") + "|99"},
      {"Heavy MsgBox(And(A2 > 10, A2 < 99))", stopped("Heavy") + "|true"},
      {"Loops MsgBox(A3)", stopped("Loops") + "|"},
      {NestedLoops(180), ""},
  };
  for (const auto& [source, boxes] : kCases) {
    Play({"select A1:A3", Command::ClearAll});
    EXPECT_EQ(Run(source), boxes) << source;
  }
  EXPECT_EQ(Shown("A3"), "1");
}

TEST_F(RunningTest, EscapeBreaksARunawayTaskAtAnyDepth) {
  AddTask("Brief", "x = 1");
  AddTask("Forever", "while true do Brief end");
  Play({"enter A1 Go#Task:Set(B1, 1) Forever Set(B2, 2)", "select A1", "key Enter Escape"});
  EXPECT_EQ(Boxes(), "Break task Forever?");
  EXPECT_EQ(Shown("B1") + Shown("B2"), "12");

  Play({"answer no", "enter A1 Go#Task:for i = 1 to 5000 end Set(B3, i)", "select A1",
        "key Enter Back"});
  EXPECT_EQ(Boxes(), "Break task temp?");
  EXPECT_EQ(Shown("B3"), "5001");
}

TEST_F(RunningTest, ATaskOutlivesItsCellItsSheetAndItsRecord) {
  Play({Quoted("enter A1 Go#Task:Clear() DeleteSheet(`Sheet1`) Set(A2, 1) Set(Sheet3!A3, 2)"),
        "select A1", "key Enter"});
  EXPECT_EQ(Shown("Sheet2!A2") + Shown("Sheet3!A3"), "12");

  AddTask("Gone", "x = InputBox(`Wait`) MsgBox(`still here`)");
  Play({Task("Gone"), [] { book().tasks.Free(); }, "key SoftLeft"});
  EXPECT_EQ(Boxes(), "still here");
}

TEST(TriggerTest, CoversItsCellsOnItsSheets) {
  const CellRange range = Area("B2:C3");
  const std::tuple<ReferenceArea, CellOrigin, bool> kCases[] = {
      {{.range = range}, CellOrigin::At(At("C3"), 250), true},
      {{.range = range}, CellOrigin::At(At("D3"), 0), false},
      {{0, 1, 2, range}, CellOrigin::At(At("B2"), 2), true},
      {{0, 1, 2, range}, CellOrigin::At(At("B2"), 0), false},
      {{1, 0, 0, range}, CellOrigin::At(At("B2"), 0), false},
      {TaskRecord().trigger, CellOrigin::At(At("A1"), 0), false},
  };
  for (int index = 0; const auto& [trigger, cell, covers] : kCases) {
    EXPECT_EQ(TriggerCoversCell(trigger, cell), covers) << index++;
  }
}

TEST_F(RunningTest, TheFirstTapTaskGoesBeforeTheOthersAndBeforeTheCellsOwn) {
  for (const std::string name : {"First", "Second"}) {
    TaskRecord& task = AddTask(name, "MsgBox(`" + name + "`)");
    task.kind = TriggerKind::TapOnCell;
    task.trigger = {.range = Area("A1")};
  }
  Play({"enter A1 Go#Task:MsgBox(3)", "select A1", "key Enter"});
  EXPECT_EQ(Boxes(), "First");
}

TEST_F(RunningTest, AnEntryDoesNotMoveOnFromWhereItsTaskWent) {
  TaskRecord& task = AddTask("Jump", "if A1 > 1 then Sel(C5) end");
  task.kind = TriggerKind::NewValue;
  task.trigger = {.range = Area("A1")};
  Play({"type 2", "key Enter"});
  EXPECT_EQ(Active(), "C5");
  Play({"select A1", "type 1", "key Enter"});
  EXPECT_EQ(Active(), "A2");
}

class GlobalTasksTest : public TaskTest {
 protected:
  static std::u16string Stored() {
    return *platform::RegistryKey(platform::kApplicationKey).ReadText(u"TasksGlobal");
  }

  static std::vector<TaskRecord> Load(const std::u16string& units) {
    {
      platform::RegistryKey key(platform::kApplicationKey);
      key.WriteNumber(u"TasksLen", static_cast<uint32_t>(units.size()));
      key.WriteText(u"TasksGlobal", units);
    }
    book().tasks.Free();
    LoadGlobalTasks(book());
    return {book().tasks.begin(), book().tasks.end()};
  }

  const TaskRecord tap_{u"a", u"bc", true, TriggerKind::TapOnCell, {0, 1, 2, {3, 4, 5, 6}}};
  const TaskRecord item_{
      .name = u"d", .global = true, .kind = TriggerKind::MenuItem, .menu_text = u"e"};
  // The count, and the two records.
  const std::u16string units_{2,  13, 2, 0,      0x201, 3,      4, 5, 6,   'a', 0, 'b', 'c', 0,
                              13, 1,  0, 0xF5FF, 0,     0xFFFF, 0, 0, 'd', 0,   0, 'e', 0};
};

TEST_F(GlobalTasksTest, HaveAFixedStoredForm) {
  SaveGlobalTasks(book());
  EXPECT_EQ(Stored(), std::u16string(1, 0));

  book().tasks.Add(tap_);
  AddTask("Local", "Beep()");
  book().tasks.Add(item_);
  SaveGlobalTasks(book());
  EXPECT_EQ(Stored(), units_);
  EXPECT_EQ(platform::RegistryKey(platform::kApplicationKey).ReadNumber(u"TasksLen"),
            units_.size());
  EXPECT_THAT(Load(units_), ElementsAre(tap_, item_));
}

TEST_F(GlobalTasksTest, DamageCostsOnlyTheRecordsThatItTouches) {
  const auto with = [&](size_t index, char16_t unit) {
    std::u16string damaged = units_;
    damaged[index] = unit;
    return Load(damaged);
  };
  EXPECT_THAT(with(0, 0xFFFF), ElementsAre(tap_, item_));  // The count.
  EXPECT_THAT(with(1, 0), IsEmpty());                      // The length.
  EXPECT_THAT(with(1, 0xFFFF), IsEmpty());
  EXPECT_THAT(with(2, 4), ElementsAre(item_));     // The kind.
  EXPECT_THAT(with(6, 256), ElementsAre(item_));   // A column.
  EXPECT_THAT(with(13, 'x'), ElementsAre(item_));  // A terminator.
  for (size_t length = 0; length < units_.size(); ++length) {
    EXPECT_EQ(Load(units_.substr(0, length)).size(), length < 14 ? 0U : 1U) << length;
  }
  EXPECT_FALSE(ErrorStatus::IsPending());
}

}  // namespace
}  // namespace qalt
