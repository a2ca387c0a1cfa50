/*
 * Exercises the main window: its menus, recent files, closing, opening requests, the auto-save
 * timer, the binding of a workbook, dialogs and the manual. Commands that would ask, save, open or
 * run a task are replaced by ones that append to a shared list, so a test can check which were
 * called and in what order. A shared flag decides whether the question about unsaved changes lets
 * the action go on. Callables among the steps look at the state while a dialog or an edit is still
 * open.
 */
#include <gmock/gmock.h>

#include "app/command_table.h"
#include "app/dialogs.h"
#include "app/tabs/sheet_tab_bar.h"
#include "model/foundation/paths.h"
#include "platform/host_path.h"
#include "platform/window/clipboard.h"
#include "support/app_test.h"
#include "support/search_path.h"

namespace qalt {
namespace {

namespace automation = platform::automation;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// Shared by the recording commands, which capture nothing, and by the tests. It outlives a single
// test.
std::vector<std::string> calls;
// The answer of the recorded question: false stops a close, an opening or a new workbook.
bool may_discard = true;

// push_back returns nothing, so the comma operator supplies the result that the command has to
// give.
constexpr CommandRow kRecordingCommands[] = {
    {Command::AskSaveChanges, [] { return calls.push_back("ask"), may_discard; }},
    {Command::AutoSave, [] { calls.push_back("auto-save"); }},
    {Command::OpenPath, [](CommandCall& call) { return calls.push_back(Narrow(call.text)), true; }},
    {Command::RunTaskAtIndex,
     [](CommandCall& call) {
       return calls.push_back("task " + std::to_string(call.number)), true;
     }},
};

// Clears the shared record before each test and puts the recording commands in place. They stay in
// effect across Restart, as the tests that restart and then read the calls rely on.
class WindowTest : public AppTest {
 protected:
  WindowTest() {
    calls.clear();
    may_discard = true;
    InstallCommands(kRecordingCommands);
  }
  // Needs an item that exists, since it looks through the result without a check. Label returns
  // "none" for a missing one.
  static bool IsEnabled(Command id) { return Item(id)->enabled; }
  static std::string Label(Command id) { return Item(id) ? Narrow(Item(id)->text) : "none"; }
};

TEST_F(WindowTest, MenusFollowTheSheet) {
  // Text that another owner put on the clipboard is enough for Paste but not for PasteSpecial.
  ASSERT_TRUE(platform::SetClipboard("other", {}, [] { return u"text"; }));
  Sheet& sheet = ActiveSheet();
  sheet.zoom = 80;
  sheet.view.rows = {.frozen = true, .first_scrolling = 1};
  sheet.SetRowOutlineLevel(1, 1);
  // The sheet keeps the depth beside the row levels, so it is set from them here.
  sheet.outline_depth.rows = sheet.RowOutlineDepth();
  // From A1 this reaches row index 1, which lies inside the outline group, so HideDetail is off.
  // The next Down reaches index 2, just below the group, where it turns on.
  Play({"key Down"});
  EXPECT_TRUE(Item(Command::Zoom80)->checked);
  EXPECT_FALSE(Item(Command::Zoom100)->checked);
  EXPECT_EQ(Label(Command::FreezeTitles), "Unfreeze Titles");
  EXPECT_EQ(Label(Command::Sheets), "Sheets: Sheet1");
  EXPECT_TRUE(IsEnabled(Command::Paste));
  for (const Command id :
       {Command::PasteSpecial, Command::Undo, Command::Redo, Command::HideDetail}) {
    EXPECT_FALSE(IsEnabled(id)) << Label(id);
  }
  Play({"key Down"});
  EXPECT_TRUE(IsEnabled(Command::HideDetail));

  // The flag is set directly, and the key that follows gives the menus an occasion to change.
  sheet.is_protected = true;
  Play({"key Up"});
  EXPECT_EQ(Label(Command::ProtectSheet), "Unprotect Sheet");
  for (const Command id :
       {Command::Paste, Command::InsertCells, Command::FormatCells, Command::Sheets}) {
    EXPECT_FALSE(IsEnabled(id)) << Label(id);
  }
  for (const Command id : {Command::Copy, Command::ClearContents, Command::About}) {
    EXPECT_TRUE(IsEnabled(id)) << Label(id);
  }
}

TEST_F(WindowTest, TasksWithAMenuItemOutlastAnEditButNotTheirWorkbook) {
  TaskList& tasks = CurrentWorkbook().tasks;
  // A task's command is FirstTask plus its place in the list, counting tasks without an item. This
  // one therefore leaves a gap at 0, and the third task runs as number 2.
  tasks.Add({.name = u"plain"});
  // Without a menu text the item shows the name.
  tasks.Add({.name = u"named", .kind = TriggerKind::MenuItem});
  tasks.Add({.name = u"other", .kind = TriggerKind::MenuItem, .menu_text = u"Text"});
  Play({"key 1 Enter", Command::FirstTask + 2});
  EXPECT_EQ(Label(Command::FirstTask), "none");
  EXPECT_EQ(Label(Command::FirstTask + 1), "named");
  EXPECT_EQ(Label(Command::FirstTask + 2), "Text");
  EXPECT_THAT(calls, ElementsAre("task 2"));
  Play({Command::New});
  EXPECT_EQ(Label(Command::FirstTask + 1), "none");
  EXPECT_EQ(Shown("A1"), "");
  EXPECT_FALSE(IsEnabled(Command::Undo));
}

TEST_F(WindowTest, RecentFilesAreListedStoredAndOpened) {
  EXPECT_FALSE(IsEnabled(Command::NoRecentFiles));
  const std::u16string existing = sandbox.Write("b.qx", "");
  // The menu has four places, newest first: the long name, b.qx, d.qx and c.qx. The first name,
  // a.qx, drops out.
  for (const char* name : {"a.qx", "B.qx", "c.qx", "d.qx", "b.qx", "a name of 25 characters.qx"}) {
    App().AddRecentFile(sandbox.Path(name));
  }
  // The second round reads the list back after a restart, so it proves that the list was stored.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(Label(Command::NoRecentFiles), "none");
    // A long name is cut to 20 characters and three dots.
    EXPECT_EQ(Label(Command::FirstRecentFile), "a name of 25 charact...");
    EXPECT_EQ(Label(Command::FirstRecentFile + 1), "b.qx");
    EXPECT_EQ(Label(Command::LastRecentFile), "c.qx");
    Restart();
  }
  // A missing file goes to the opening, which refuses it, without a question first.
  Play({Command::FirstRecentFile + 1, Command::LastRecentFile});
  EXPECT_THAT(calls, ElementsAre("ask", Narrow(existing), Narrow(sandbox.Path("c.qx"))));
}

TEST_F(WindowTest, ClosingTheWindowKeepsTypedTextAsksAndSavesTheSettings) {
  may_discard = false;
  // The typed 5 is entered before the question is asked, so it stays in A1 even though the close
  // is refused.
  Play({"type 5", automation::RequestClose});
  EXPECT_EQ(Shown("A1"), "5");
  EXPECT_FALSE(exited());

  may_discard = true;
  // Changed just before the accepted close, so finding 50 after the restart shows that closing
  // saves the settings.
  App().settings.full_screen_zoom = 50;
  Play({automation::RequestClose});
  EXPECT_TRUE(exited());
  EXPECT_THAT(calls, ElementsAre("ask", "ask"));
  Restart();
  EXPECT_EQ(App().settings.full_screen_zoom, 50);
}

TEST_F(WindowTest, AFileFromASecondStartWaitsForTheEditor) {
  const std::u16string path = sandbox.Write("a.qx", "");
  const auto request = [&] { automation::RequestOpen(path); };
  // The request arrives between two keystrokes. Nothing is asked or opened until Enter ends the
  // entry, and the 6 still joins the 5.
  Play({"type 5", request, "type 6", [] { EXPECT_THAT(calls, IsEmpty()); }, "key Enter"});
  EXPECT_EQ(Shown("A1"), "56");
  EXPECT_THAT(calls, ElementsAre("ask", Narrow(path)));

  may_discard = false;
  Play({request, Command::OpenPath, Command::New});
  // With the answer now no, two more questions follow and no path.
  EXPECT_THAT(calls, ElementsAre("ask", Narrow(path), "ask", "ask"));
  EXPECT_EQ(Shown("A1"), "56");
}

TEST_F(WindowTest, AFileOnTheCommandLineIsOpenedWithoutAsking) {
  // The path comes with the start itself, so no step has to ask for it, and no question precedes
  // it.
  Restart(platform::kKeyboardScreen, u"\\b.qx");
  Play({});
  EXPECT_THAT(calls, ElementsAre("\\b.qx"));
}

TEST_F(WindowTest, TheAutoSaveTimerRunsWhileThereAreChanges) {
  Play({"enter A1 1"});
  // Auto-save is off by default, so a change alone starts no timer.
  EXPECT_FALSE(automation::TimerPeriod(kAutoSaveTimer));
  App().settings.auto_save = true;
  // New asks about the first entry, which accounts for the "ask". The recorded auto-save stores
  // nothing, so the workbook stays modified and the timer keeps its default ten minutes.
  Play({Command::New, "enter A1 1", [] { automation::FireTimer(kAutoSaveTimer); }});
  EXPECT_EQ(automation::TimerPeriod(kAutoSaveTimer), 10min);
  EXPECT_THAT(calls, ElementsAre("ask", "auto-save"));
  CurrentWorkbook().SetModified(false);
  EXPECT_FALSE(automation::TimerPeriod(kAutoSaveTimer));
}

TEST_F(WindowTest, AWorkbookIsBoundWithItsTitleTabsFontsAndZoom) {
  App().full_screen = true;
  App().CreateWorkbook(3);
  Workbook& book = CurrentWorkbook();
  book.file_name = u"\\folder\\budget.qx";
  while (book.fonts.size() > 1) book.fonts.RemoveAt(1);
  // A hidden sheet gets no tab, so the active sheet 2 has tab 1.
  book.SheetAt(0)->visibility = Visibility::Hidden;
  book.SheetAt(1)->zoom = 70;
  book.SetActiveSheet(*book.SheetAt(2));
  // Binding fills the font list up to six again and gives the active sheet the full-screen zoom of
  // 75. Sheet 1 keeps its own 70.
  App().ResetViewForWorkbook();

  EXPECT_EQ(Narrow(Top().caption), "budget.qx");
  EXPECT_EQ(book.fonts.size(), 6);
  EXPECT_EQ(book.SheetAt(1)->zoom, 70);
  EXPECT_EQ(book.SheetAt(2)->zoom, 75);
  EXPECT_EQ(App().tabs().count(), 2);
  EXPECT_EQ(App().tabs().active(), 1);
  EXPECT_FALSE(book.SheetAt(1)->tab_selected);

  // Deleting the active sheet passes the tab selection to sheet 1.
  book.DeleteSheet(2);
  EXPECT_EQ(App().tabs().count(), 1);
  EXPECT_TRUE(book.SheetAt(1)->tab_selected);
}

constexpr platform::Id kField = 1019;
constexpr platform::Id kBox = 1020;
constexpr platform::ControlTemplate kControls[] = {platform::controls::Edit(kField),
                                                   platform::controls::CheckBox(kBox, u"Box")};
constexpr platform::DialogTemplate kFirstPage{1, u"First", kControls};
constexpr platform::DialogTemplate kSecondPage{2, u"Second", kControls};

TEST_F(WindowTest, ADialogGetsItsBarAndKeepsBackForItsField) {
  struct Proc : DialogProc {
    using DialogProc::DialogProc;
    // A mixed box has to come back as mixed, not as checked or unchecked.
    void Load() override { SetCheckState(kBox, TriStateToCheck(TriState::Mixed)); }
    void OnOk() override {
      EXPECT_EQ(Text(kField), u"a");
      EXPECT_EQ(CheckToTriState(*this, kBox), TriState::Mixed);
      End(platform::kOk);
    }
  };
  // The first step stays inside the dialog while the later ones are played. Back removes the b and
  // leaves the dialog open, and the left soft key then accepts it.
  Play({[] { EXPECT_TRUE(Proc(kFirstPage, u"topic").Accepted()); }, "key a b Back",
        [] { EXPECT_EQ(Top().soft_keys.right.text, u"Cancel"); }, "key SoftLeft"});
}

TEST_F(WindowTest, APropertySheetRemembersItsPage) {
  int start_page = 0;
  // Both pages are built anew in each run, so only start_page carries the chosen page over.
  // Ctrl+Tab in the first run makes the second open on page two.
  const auto run = [&] {
    PropertyPageProc first(kFirstPage, u"topic");
    PropertyPageProc second(kSecondPage, u"topic");
    PropertyPageProc* const pages[] = {&first, &second};
    RunPropertyPages(u"Sheet", pages, start_page);
  };
  Play({run, "key Ctrl+Tab SoftLeft", run, [] { EXPECT_EQ(Top().dialog, kSecondPage.id); },
        "key Escape"});
  EXPECT_EQ(Narrow(Top().caption), "Qalt");
}

TEST_F(WindowTest, AManualThatCannotBeShownIsNamed) {
  outside.reset();
  const SearchPath programs(sandbox.root());
  // Exits with status 3, so the application has to name the file instead.
  programs.Add("xdg-open", "echo \"no method available\" >&2; exit 3");
  const std::string manual = platform::HostPath(platform::ProgramDataPath(kManualFileName));
  const std::string told = "The manual cannot be shown here. It is the file " + manual + ".";
  // F1 is tried once from the sheet and once from inside a dialog, and each gives the same box.
  Play({"key F1", Command::GoTo, "key F1 Escape"});
  EXPECT_THAT(TakeBoxes(), ElementsAre(told, told));
}

}  // namespace
}  // namespace qalt
