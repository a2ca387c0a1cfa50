// No keys crash the program, hang it or make it leak. The fixture counts the blocks that a closed
// workbook leaves in its pools, and the sanitizer build looks for all other leaks at the exit.
#include <set>
#include <sstream>

#include "app/command_table.h"
#include "random_keys/busy_workbook.h"
#include "random_keys/random_session.h"
#include "support/document_snapshot.h"

namespace qalt {
namespace {

namespace automation = platform::automation;

// In no order, because a file keeps the areas of one rule together.
std::multiset<std::string> DocumentFacts() {
  std::istringstream lines(DocumentSnapshot({.results = false}));
  std::multiset<std::string> facts;
  for (std::string line; std::getline(lines, line);) facts.insert(line);
  return facts;
}

class RandomKeysTest : public RandomSession {
 protected:
  RandomKeysTest() {
    Play({MakeBusyWorkbook, "shot " + sandbox.HostPath("busy.png")});
    for (const std::string type : {"txt", "csv", "dbf", "pxl", "xls", "qx"}) {
      Play({"save " + sandbox.HostPath("busy." + type)});
    }
    App().settings.auto_save = true;
    App().SaveSettings();
  }

  static void ExpectNothingHalfDone() {
    if (Top().kind != automation::WindowKind::Main) return;
    EXPECT_EQ(App().redraw_locks(), 0) << "The view would stay frozen.";
    EXPECT_FALSE(App().task_running);
    EXPECT_FALSE(ErrorStatus::IsPending());
  }

  // What comes from outside may come at any moment.
  void MaybeInterrupt() {
    if (dice_.OneIn(150)) automation::FireTimer(kAutoSaveTimer);
    if (dice_.OneIn(500)) automation::Resize({120 + dice_.Below(400), 120 + dice_.Below(300)});
    if (dice_.OneIn(1500)) automation::RequestOpen(sandbox.Path("busy.qx"));
  }

  void ExpectWorkbookToSurviveSaving() {
    // Opening it must ask for no password and run no task.
    Workbook& book = CurrentWorkbook();
    book.password.clear();
    book.password_check = 0;
    constexpr CommandRow kNoTasks[] = {{Command::RunTaskAtIndex, +[] {}}};
    InstallCommands(kNoTasks);
    // A task can leave a sheet without a name, and opening gives it one.
    for (const std::unique_ptr<Sheet>& sheet : book.sheets) {
      if (sheet->name.empty()) sheet->name = u"Nameless";
    }
    ErrorStatus::Clear();
    automation::SetBoxAnswers(automation::BoxAnswers::Yes);

    const std::multiset<std::string> facts = DocumentFacts();
    Play({"save " + sandbox.HostPath("last.qx")});
    Restart(platform::kKeyboardScreen, sandbox.Path("last.qx"));
    Play({[&] { EXPECT_EQ(DocumentFacts(), facts); }});
  }

  Dice dice_{GetParam()};
};

TEST_P(RandomKeysTest, LeaveTheProgramRunningAndTheWorkbookSound) {
  constexpr int kKeys = 2500;
  Start(dice_.OneOf({"busy.qx", "busy.qx", "busy.qx", "busy.qx", "busy.xls", "busy.pxl", ""}));
  const auto no_taboo = [](const RandomUser::Window&, platform::Id) { return false; };
  PressKeys(kKeys, no_taboo, [this] {
    ExpectNothingHalfDone();
    MaybeInterrupt();
  });
  if (App().workbook_shown()) ExpectWorkbookToSurviveSaving();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeysTest, RandomSession::Seeds(4),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace qalt
