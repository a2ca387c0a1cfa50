/*
 * Drives the file commands, with their menus, dialogs, timers and starts, against a sandbox of
 * folders on the host. Steps run in the order given to Play, and Restart begins a new start of the
 * app on the same sandbox, which shows what was really written. After a failure the tests look at
 * three things: the boxes shown, the workbook in memory and the files left behind. ZipOf builds
 * small archives for the tests of file type detection, and a derived fixture turns automatic
 * saving on and fires its timer by hand.
 */
#include <chrono>
#include <filesystem>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/command_table.h"
#include "commands/file/file_browser.h"
#include "commands/file/file_commands.h"
#include "files/office_packages.h"
#include "model/foundation/paths.h"
#include "platform/file.h"
#include "platform/folder.h"
#include "resources/dialogs/file.h"
#include "support/app_test.h"

namespace qalt {
namespace {

namespace automation = platform::automation;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class FileMenuTest : public AppTest {
 protected:
  static Workbook& book() { return CurrentWorkbook(); }
  static std::string Title() { return Narrow(Top().caption); }
  static std::vector<std::string> Items(platform::Id list) {
    std::vector<std::string> items;
    for (const std::u16string& item : Control(list).items) items.push_back(Narrow(item));
    return items;
  }

  // The path is turned into one of the host, so a name such as "../outside.qx" leads out of the
  // documents folder.
  Step Save(const std::string& name) const { return "save " + sandbox.HostPath(name); }
  Step Open(const std::string& name) const { return "open " + sandbox.HostPath(name); }
  static Step ExpectDialog(const platform::DialogTemplate& dialog) {
    // Keeps a reference to the template until the step runs, so it must be given one that lives
    // that long, such as the constants used here.
    return [&dialog] { EXPECT_EQ(Top().dialog.value(), dialog.id.value()); };
  }
  // Presses the keys that lead through the open menus to the items with these texts.
  static std::vector<Step> Choose(const std::vector<std::string>& texts) {
    std::vector<Step> steps = {"key SoftRight"};
    for (const std::string& text : texts) {
      // The step looks at the menu when it runs, not when the list of steps is built, because a
      // submenu is open only after the step before it has pressed Enter. The text is copied since
      // the step may outlive the list it came from.
      steps.emplace_back([text] {
        const automation::WindowDescription top = Top();
        const auto item = std::ranges::find(top.menu, Wide(text), &platform::MenuItem::text);
        ASSERT_NE(item, top.menu.end()) << text;
        // Presses Down once for each place between the selection and the item: from 0 to 3, three
        // times. An item above the selection is not reached, as nothing moves up.
        for (auto at = top.menu.begin() + top.menu_selection; at < item; ++at) {
          automation::PressKey({platform::Key::Down});
        }
        automation::PressKey({platform::Key::Enter});
      });
    }
    return steps;
  }
  void PlayMenu(const std::vector<std::string>& texts, const std::vector<Step>& then = {}) {
    std::vector<Step> steps = Choose(texts);
    steps.insert(steps.end(), then.begin(), then.end());
    Play(steps);
  }
  // Sets the password past its dialog and marks the workbook modified, so that there is a change
  // to save.
  Step SetPassword() {
    return [] {
      book().password = u"secret";
      book().SetModified(true);
    };
  }
};

TEST_F(FileMenuTest, KeysAloneSaveCloseAndOpenAgain) {
  Play({"type 42", "key Enter"});
  PlayMenu({"File", "Save As..."}, {"type budget", "key SoftLeft"});
  EXPECT_EQ(Title(), "budget.qx");
  PlayMenu({"File", "Close"});
  ASSERT_TRUE(exited());

  // The list of recent files has to survive the end of the app for this menu item to exist.
  Restart();
  PlayMenu({"File", "Recent Files", "budget.qx"});
  EXPECT_EQ(Shown("A1"), "42");

  Restart(kKeypadScreen);
  PlayMenu({"File", "Open..."}, {"key Down SoftLeft"});
  EXPECT_EQ(Shown("A1"), "42");
  // Opening a file and showing it must not count as a change.
  EXPECT_FALSE(book().modified());
  EXPECT_THAT(TakeBoxes(), IsEmpty());
}

TEST_F(FileMenuTest, ARelativePathIsOpenedAndWrittenBack) {
  Play({"enter A1 1", Save("../outside.qx")});
  const std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::current_path(sandbox.HostPath(".."));
  Restart(platform::kKeyboardScreen, u"outside.qx");
  // The folder that the relative name was opened from is left before the save. The save must still
  // reach the opened file, and not resolve the name again from the new current folder.
  Play({"enter A2 2", [&] { std::filesystem::current_path(start); }, Command::Save,
        Open("../outside.qx")});
  EXPECT_EQ(Shown("A1") + Shown("A2"), "12");
  // The file lies outside the documents folder, and no second copy may have appeared inside it.
  EXPECT_THAT(sandbox.Names(), IsEmpty());
}

TEST_F(FileMenuTest, TheNameAndTheTypeDecideWhatIsWritten) {
  // type_index is the number of steps to the right from the first type in the dialog.
  struct Case {
    std::string typed;
    int type_index;
    std::string written;
    std::optional<FileType> becomes;  // Nothing for an export.
  };
  // A known extension wins over the chosen type: e.xls is Excel 97 though the native type is
  // chosen. Where the extension fits two types, as with d.XLS, the choice decides. The unknown
  // extension of f.bak is kept, but the file is written in the native format.
  const Case cases[] = {{"a.", 0, "a.qx", FileType::Native},
                        {"b", 1, "b.pxl", FileType::PocketExcel},
                        {"c", 2, "c.xls", FileType::Excel97},
                        {"d.XLS", 3, "d.XLS", FileType::Excel95},
                        {"e.xls", 0, "e.xls", FileType::Excel97},
                        {"f.bak", 2, "f.bak", FileType::Native},
                        {"g", 4, "g.txt"},
                        {"h", 5, "h.csv"},
                        {"i", 6, "i.dbf"},
                        {"j.xml", 0, "j.xml"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Restart();
    std::vector<Step> steps = {"enter A1 x", Command::Save, Focus(SaveAsControl::Type)};
    steps.insert(steps.end(), c.type_index, "key Right");
    steps.insert(steps.end(), {Focus(SaveAsControl::Name), "type " + c.typed, "key SoftLeft"});
    Play(steps);
    EXPECT_TRUE(FileExists(sandbox.Path(c.written)));
    // An export leaves the workbook as it was: untitled, modified and native.
    EXPECT_EQ(Title(), c.becomes ? c.written : "Qalt");
    EXPECT_EQ(book().modified(), !c.becomes);
    EXPECT_EQ(book().file_type, c.becomes.value_or(FileType::Native));
    if (!c.becomes) continue;
    Play({Open(c.written)});
    // Opening has to find the type again, for f.bak without help from its name.
    EXPECT_EQ(book().file_type, *c.becomes);
  }
  EXPECT_THAT(TakeBoxes(), IsEmpty());
}

TEST_F(FileMenuTest, SaveAsOffersFoldersAndAsksBeforeReplacing) {
  platform::CreateFolder(sandbox.Path("Work"));
  Play({Save("old.xls"), "enter A1 new"});
  const std::string old_bytes = sandbox.Read("old.xls");
  // With the answer no, the first OK keeps the dialog open, and so does an OK with the name
  // erased. Choosing another type then takes the extension off the name, and the second change
  // moves the target to the storage card.
  Play({"answer no", Command::SaveAs,
        [] {
          EXPECT_EQ(Text(SaveAsControl::Type), "Excel 97 (*.xls)");
          EXPECT_THAT(
              Items(SaveAsControl::Folder),
              ElementsAre("My Documents", "\\My Documents\\Work", "Storage Card\\My Documents"));
        },
        "key SoftLeft", ExpectDialog(kSaveAsDialog), "key Back SoftLeft",
        ExpectDialog(kSaveAsDialog), "type old.xls", Focus(SaveAsControl::Type), "key Left",
        [] { EXPECT_EQ(Text(SaveAsControl::Name), "old"); }, Focus(SaveAsControl::Folder),
        "key Right Right SoftLeft"});
  // One question alone: the empty name and the free name on the card ask nothing.
  EXPECT_THAT(TakeBoxes(),
              ElementsAre("\\My Documents\\old.xls already exists. Do you want to replace it?"));
  EXPECT_EQ(sandbox.Read("old.xls"), old_bytes);
  EXPECT_EQ(Narrow(book().file_name), "\\Storage Card\\My Documents\\old.pxl");
  EXPECT_EQ(Narrow(App().settings.document_folder), "\\Storage Card\\My Documents");

  // The workbook was changed to "new" since old.xls was written, so a replacement must alter its
  // bytes.
  Play({"answer yes", Command::SaveAs, "type old.xls", "key SoftLeft"});
  EXPECT_NE(sandbox.Read("old.xls"), old_bytes);
}

TEST_F(FileMenuTest, SaveAsWithNowhereToChooseSavesNothing) {
  // The documents folder cannot be made below a file, and there is no storage card.
  sandbox.Write("file", "");
  platform::UserFolders folders = platform::CurrentUserFolders();
  folders.documents = sandbox.HostPath("file") + "/Documents";
  folders.volumes.clear();
  folders.fence = sandbox.root();
  platform::SetUserFolders(folders);

  Play({"enter A1 1", Command::SaveAs, [] { EXPECT_THAT(Items(SaveAsControl::Folder), IsEmpty()); },
        "type lost", "key SoftLeft", ExpectDialog(kSaveAsDialog), "key Escape"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("Could not find '\\My Documents'."));
  EXPECT_TRUE(book().IsUntitled());
  // Without a folder, the name must not end up as a file in the sandbox's root.
  EXPECT_FALSE(std::filesystem::exists(sandbox.root() + "/lost.qx"));
}

TEST_F(FileMenuTest, WorkIsKeptUnlessItIsSavedOrGivenUp) {
  Play({"enter A1 work"});
  // Cancelling either the question itself or the Save As dialog behind it must also stop the
  // command that asked.
  for (const Command command : {Command::New, Command::Open, Command::Close}) {
    Play({command, ExpectDialog(kSaveChangesDialog), "key SoftRight"});
    Play({command, "key SoftLeft", ExpectDialog(kSaveAsDialog), "key SoftRight"});
  }

  Play({Save("a.xls"), "enter A1 more"});
  const std::string old_bytes = sandbox.Read("a.xls");
  {
    // The fault lasts for this block. It meets both the save that New offers and the one under
    // another name, hence two boxes.
    const platform::ScopedFileFault full(platform::FileStep::Write, platform::FileError::DiskFull);
    Play({Command::New, "key SoftLeft", Save("b.qx")});
  }
  EXPECT_THAT(TakeBoxes(), ElementsAre(HasSubstr("insufficient"), HasSubstr("insufficient")));
  // The Excel format cannot keep the password, and refusing to save without it abandons the
  // closing as well.
  Play({SetPassword(), "answer no", Command::Close, "key SoftLeft"});
  EXPECT_THAT(TakeBoxes(), ElementsAre(HasSubstr("native format")));

  ASSERT_FALSE(exited());
  EXPECT_EQ(Shown("A1"), "more");
  EXPECT_TRUE(book().modified());
  EXPECT_EQ(book().file_type, FileType::Excel97);
  // The failed saves leave neither b.qx nor a temporary file behind.
  EXPECT_THAT(sandbox.Names(), ElementsAre("a.xls"));
  EXPECT_EQ(sandbox.Read("a.xls"), old_bytes);

  // The second choice in the question gives up the changes, and New goes ahead.
  Play({Command::New, "key Down SoftLeft"});
  EXPECT_EQ(Shown("A1"), "");
}

TEST_F(FileMenuTest, ClosingTheWindowSavesWhatIsBeingTyped) {
  // The text is still in the editor when the window is asked to close, so it must be entered
  // before the question about saving comes up.
  Play({Save("a.qx"), "type typed", automation::RequestClose, "key SoftLeft"});
  EXPECT_TRUE(exited());
  Restart(platform::kKeyboardScreen, sandbox.Path("a.qx"));
  Play({});
  EXPECT_EQ(Shown("A1"), "typed");
}

TEST_F(FileMenuTest, AFileFromASecondStartWaitsForTheEditorAndAsks) {
  const std::u16string other = sandbox.Write("other.csv", "7,8");
  // The request arrives in the middle of typing. The "!" must still go into the same cell, and the
  // question waits until Enter has ended the edit.
  Play({Save("a.qx"), "type typed", [&] { automation::RequestOpen(other); }, "type !", "key Enter",
        ExpectDialog(kSaveChangesDialog), "key SoftLeft"});
  EXPECT_EQ(Shown("B1"), "8");
  // The opened text file becomes an untitled workbook with a single sheet.
  EXPECT_TRUE(book().IsUntitled());
  EXPECT_EQ(book().sheet_count(), 1);
  Play({Open("a.qx")});
  EXPECT_EQ(Shown("A1"), "typed!");
}

// A save that was killed leaves its temporary file beside its target, for the next start to remove.
TEST_F(FileMenuTest, TheNextStartRemovesWhatKilledSavesLeft) {
  Play({Save("a.qx"), Open("a.qx")});
  // The child ends at once and is waited for, which gives a process id that no longer belongs to a
  // running process. Without the wait, the ended child would still hold its id.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  // The name carries the id of the process that saved, so the next start can tell that this
  // process is gone.
  const std::string left = ".qalt-" + std::to_string(gone) + "-0.tmp";
  sandbox.Write(left, "left");
  Restart();
  EXPECT_FALSE(std::filesystem::exists(sandbox.HostPath(left)));
  EXPECT_TRUE(std::filesystem::exists(sandbox.HostPath("a.qx")));
}

TEST_F(FileMenuTest, AFailedOpenLeavesAnEmptyUntitledWorkbook) {
  sandbox.Write("junk.qx", "This is no workbook at all.");
  Play({"enter A1 1", Open("junk.qx")});
  EXPECT_THAT(TakeBoxes(), ElementsAre("File is not in Qalt format"));
  EXPECT_EQ(Shown("A1"), "");
  // The three sheets are those of a new workbook, not of the one that was open.
  EXPECT_EQ(book().sheet_count(), 3);
  EXPECT_TRUE(book().IsUntitled());
  // A file that failed to open is not put on the list of recent files.
  EXPECT_FALSE(App().settings.recent_files.GetRecentFile(0));
}

TEST_F(FileMenuTest, APathThatNamesNoReadableFileLeavesTheWorkbookAlone) {
  std::filesystem::create_directory(sandbox.HostPath("folder.qx"));
  // Opening a pipe for reading can wait forever for a writer, so the path has to be refused
  // without that.
  mkfifo(sandbox.HostPath("pipe.qx").c_str(), S_IRUSR | S_IWUSR);
  sandbox.Write("locked.qx", "");
  std::filesystem::permissions(sandbox.HostPath("locked.qx"), std::filesystem::perms::none);
  std::vector<std::string> names = {"missing.xls", "folder.qx", "pipe.qx"};
  // Nothing is closed to the superuser.
  if (geteuid() != 0) names.emplace_back("locked.qx");

  Play({"enter A1 kept", Save("kept.qx"), "enter B1 changed"});
  for (const std::string& name : names) {
    const std::u16string path = sandbox.Path(name);
    const std::string refusal = "Could not find '" + Narrow(path) + "'.";
    // Puts the path at the front by hand, so that the command for the first recent file finds it.
    App().settings.recent_files.MoveRecentFileToFront(path);
    // A second start, a recent file, and File > Open as the browser ends it.
    Play({[&] { automation::RequestOpen(path); }, Command::FirstRecentFile, Open(name)});
    // The three ways of opening refuse alike, with one box apiece and without first asking about
    // the unsaved change.
    EXPECT_THAT(TakeBoxes(), ElementsAre(refusal, refusal, refusal)) << name;
    EXPECT_EQ(Shown("A1") + Shown("B1"), "keptchanged");
    EXPECT_TRUE(book().modified());
    EXPECT_TRUE(book().file_name.ends_with(u"kept.qx"));
  }
}

// A zip archive of empty entries with these names, and a comment after its directory.
std::string ZipOf(const std::vector<std::string>& names) {
  // Writes the low byte first, as zip archives do: 20 becomes the bytes 20 and 0. The 32-bit form
  // puts the lower half before the upper one.
  const auto u16 = [](size_t value) { return std::string{char(value), char(value >> 8)}; };
  const auto u32 = [&](size_t value) { return u16(value) + u16(value >> 16); };
  // Flags, method, time and date, checksum and sizes, all zero.
  const std::string stored_and_empty = u32(0) + u32(0) + u32(0) + u32(0) + u32(0);
  std::string entries;
  std::string directory;
  for (const std::string& name : names) {
    // The size of entries is the place where this entry is about to start, so the directory has to
    // be extended before entries is.
    directory += "PK\1\2" + u16(20) + u16(20) + stored_and_empty + u16(name.size()) + u32(0) +
                 u32(0) + u32(0) + u32(entries.size()) + name;
    entries += "PK\3\4" + u16(20) + stored_and_empty + u16(name.size()) + u16(0) + name;
  }
  // The end record gives the number of entries twice, then the directory's size and its start,
  // which is the length of all entries before it. Last comes the length of the comment, 3 for
  // "end".
  return entries + directory + "PK\5\6" + u32(0) + u16(names.size()) + u16(names.size()) +
         u32(directory.size()) + u32(entries.size()) + u16(3) + "end";
}

TEST_F(FileMenuTest, AFileOfAnotherTypeIsRefusedBeforeTheWorkbookIsReplaced) {
  // This file is empty, so its name alone can give it away. The next two carry names that could be
  // opened, and their contents have to tell.
  sandbox.Write("sheet.xlsx", "");
  sandbox.Write("xlsx.qx", ZipOf({"_rels/.rels", "xl/workbook.xml", "[Content_Types].xml"}));
  sandbox.Write("ods.xls", ZipOf({"mimetype", "content.xml"}));
  // The change to B1 is not saved. No step below answers a question about it, so the refusal has
  // to come before that question.
  Play({"enter A1 1", Save("a.xml"), "enter A1 2", Save("b.qx"), "enter B1 3"});
  for (const char* name : {"a.xml", "sheet.xlsx", "xlsx.qx", "ods.xls"}) {
    Play({Open(name)});
    EXPECT_THAT(TakeBoxes(), ElementsAre("This type of file cannot be opened. Qalt opens its own "
                                         "files, Excel 97 and 95, Pocket Excel, text and dBase "
                                         "files."))
        << name;
  }
  EXPECT_EQ(Shown("A1") + Shown("B1"), "23");
  EXPECT_TRUE(book().file_name.ends_with(u"b.qx"));
  EXPECT_TRUE(book().modified());

  // Another archive is only not a workbook.
  sandbox.Write("other.qx", ZipOf({"notes.txt"}));
  Play({Open("other.qx")});
  EXPECT_THAT(TakeBoxes(), ElementsAre("File is not in Qalt format"));
}

TEST(OfficePackageTest, OnlyAWholeDirectoryTells) {
  const Sandbox sandbox;
  const std::string zip = ZipOf({"content.xml", "mimetype"});
  EXPECT_TRUE(IsOfficePackage(sandbox.Write("whole", zip)));
  // The end record is found wherever the directory's comment lets it stand.
  EXPECT_TRUE(IsOfficePackage(sandbox.Write("commented", zip + std::string(60000, 'c'))));
  // The last 5 bytes are the comment's length and the comment itself. The loop stops before them,
  // when some of the directory's own data is still missing.
  for (size_t length = 0; length < zip.size() - 5; ++length) {
    EXPECT_FALSE(IsOfficePackage(sandbox.Write("cut", zip.substr(0, length)))) << length;
  }
  // Damage to a byte such as a date need not change the answer, so the answer is not checked. The
  // call just has to return for a wrong byte at each place.
  for (size_t at = 0; at < zip.size(); ++at) {
    std::string damaged = zip;
    damaged[at] = '\xff';
    IsOfficePackage(sandbox.Write("damaged", damaged));
  }
}

TEST_F(FileMenuTest, OpeningRestoresOutlinesNumbersNewSheetsAndRunsTheOpeningTask) {
  book().RenameSheet(0, u"First");
  book().tasks.AddTask(u"Other", u"1");
  book().tasks.AddTask(u"onfileOPEN", u"2");
  // Replaces the command that runs a task by one that shows the task's name, so the boxes tell
  // which task was started.
  constexpr CommandRow kAnnounceTask[] = {
      {Command::RunTaskAtIndex, +[](CommandCall& call) {
         App().ShowMessage({book().tasks[static_cast<int>(call.number)].name});
         return true;
       }}};
  InstallCommands(kAnnounceTask);
  Play({"select A2:A3", Command::SelectRows, Command::Group, Save("a.qx"), Open("a.qx")});
  // The second task is found though its name is written in an unusual case, and the first one is
  // not run.
  EXPECT_THAT(TakeBoxes(), ElementsAre("onfileOPEN"));
  EXPECT_EQ(ActiveSheet().outline_depth.rows, 2);
  // One of the three sheets was renamed, but the free name Sheet1 is not used again: the numbering
  // goes on after the file is opened.
  EXPECT_EQ(Narrow(book().MakeDefaultSheetName()), "Sheet4");
}

TEST_F(FileMenuTest, TheBrowserWalksFoldersAndRemembersWhereItWas) {
  for (const char* folder : {"zeta", "Sub"}) platform::CreateFolder(sandbox.Path(folder));
  for (const char* file : {"B.XLS", "a.qx", "n.txt", "Sub/x.csv", "Sub/Y.txt"}) {
    sandbox.Write(file, "5");
  }
  // The expected values are copied into the step, which runs after this call has returned.
  const auto expect = [](std::string folder, std::vector<std::string> items) -> Step {
    return [=] {
      EXPECT_EQ(Text(FileBrowserControl::Folder), folder);
      EXPECT_EQ(Items(FileBrowserControl::Entries), items);
    };
  };
  const Step in_sub = expect("\\My Documents\\Sub\\", {"..[Up]", "x.csv", "Y.txt"});
  // Folders come before files, and both are sorted without regard to case: Sub before zeta, a.qx
  // before B.XLS. The text file n.txt is missing because the first filter does not show it.
  Play({Command::Open, expect("\\My Documents\\", {"..[Up]", "Sub", "zeta", "a.qx", "B.XLS"}),
        DialogCommand::ShowTextFiles, "key Down Enter", in_sub, "key Down SoftLeft"});
  EXPECT_EQ(Shown("A1"), "5");

  // The browser opens again in the folder and with the filter that it was left with. Two steps up
  // lead to the root, where no entry for going up is offered.
  Play({Command::Open, in_sub,
        [] {
          EXPECT_TRUE(Item(DialogCommand::ShowTextFiles)->checked);
          EXPECT_FALSE(Item(DialogCommand::ShowAllQaltFiles)->checked);
        },
        "key SoftLeft SoftLeft",
        [] {
          EXPECT_EQ(Text(FileBrowserControl::Folder), "\\");
          EXPECT_THAT(Items(FileBrowserControl::Entries),
                      testing::Not(testing::Contains("..[Up]")));
        },
        "key Back"});
  EXPECT_EQ(Shown("A1"), "5");
}

TEST_F(FileMenuTest, BrowsingTakesItsOwnTitleFiltersAndFolder) {
  platform::CreateFolder(sandbox.Path("Sub"));
  sandbox.Write("Sub/plain", "");
  std::optional<std::u16string> chosen;
  // The caller's own filter stays in force when the command for dBase files is played, as "plain"
  // is still listed.
  Play({[&] { chosen = BrowseForFile(u"Pick", u"All|*.*;p*", sandbox.Path("Sub")); },
        DialogCommand::ShowDBaseFiles,
        [] {
          EXPECT_EQ(Title(), "Pick");
          EXPECT_THAT(Items(FileBrowserControl::Entries), ElementsAre("..[Up]", "plain"));
        },
        "key Down SoftLeft"});
  EXPECT_EQ(chosen, u"\\My Documents\\Sub\\plain");
  EXPECT_EQ(Narrow(App().settings.document_folder), "\\My Documents\\Sub");
}

TEST_F(FileMenuTest, APasswordIsVerifiedAndAskedForOnOpening) {
  Play({"enter A1 hidden", Command::Password, "type secret", "key Down", "type secrte",
        "key SoftLeft", "type secret", "key SoftLeft", Save("a.qx")});
  // The first OK finds two different passwords and keeps the dialog open, where the second one is
  // typed again.
  EXPECT_THAT(TakeBoxes(), ElementsAre(HasSubstr("don't match")));

  // A wrong password brings the question back instead of ending the opening. Giving up then leaves
  // an untitled workbook.
  Play({Open("a.qx"), "type wrong", "key SoftLeft", ExpectDialog(kAskPasswordDialog),
        "key SoftRight"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("The password is incorrect."));
  EXPECT_TRUE(book().IsUntitled());

  Play({Open("a.qx"), "type secret", "key SoftLeft"});
  EXPECT_EQ(Shown("A1"), "hidden");

  // An emptied password removes the protection once the file is saved, so this opening asks for
  // nothing.
  Play({Command::Password, "key Back SoftLeft", Command::Save, Open("a.qx")});
  EXPECT_EQ(Shown("A1"), "hidden");
}

TEST_F(FileMenuTest, ProtectingLocksCellsAndForgetsTheHistory) {
  for (const Command toggle : {Command::ProtectSheet, Command::ProtectWorkbook}) {
    Play({"enter A1 1", Save("a.qx"), toggle, "enter A1 2"});
    EXPECT_THAT(TakeBoxes(), ElementsAre("Locked cell"));
    EXPECT_TRUE(book().modified());
    // With the history gone, no earlier step can be undone in the locked cells.
    EXPECT_FALSE(App().history.CanUndo());
    // The same command takes the protection off again, and the cell can be changed.
    Play({toggle, "enter A1 3"});
    EXPECT_EQ(Shown("A1"), "3");
  }
}

TEST_F(FileMenuTest, AligningTwiceGoesBackToGeneral) {
  const auto has = [](HorizontalAlign align) { return ActiveSheet().SelectionHasAlignment(align); };
  Play({"select A1:B2", Command::AlignRight, Command::AlignCenter});
  EXPECT_TRUE(has(HorizontalAlign::Center));
  Play({Command::AlignCenter});
  EXPECT_TRUE(has(HorizontalAlign::General));
  // Centering twice made two steps. The first Undo returns to centered, the second to right.
  Play({Command::Undo, Command::Undo});
  EXPECT_TRUE(has(HorizontalAlign::Right));
}

class AutoSaveTest : public FileMenuTest {
 protected:
  AutoSaveTest() { App().settings.auto_save = true; }

  // Fires the timer at a chosen point of the script, so no test has to wait for its period.
  static void Tick() { automation::FireTimer(kAutoSaveTimer); }
  // A save that cannot be made now leaves the workbook modified and the timer at a short period,
  // to try again soon.
  static Step ExpectPutOff() {
    return [] {
      EXPECT_TRUE(book().modified());
      EXPECT_EQ(automation::TimerPeriod(kAutoSaveTimer), 30s);
    };
  }
};

TEST_F(AutoSaveTest, SavesOnlyANamedWorkbookAndLeavesTheEditorAlone) {
  Play({"enter A1 1", Tick});
  EXPECT_THAT(sandbox.Names(), IsEmpty());

  // Down points at B2 while the formula is being typed, and a save is put off during that. Once
  // typing goes on, the save is made with the unfinished formula still in the editor.
  Play({Save("a.qx"), "enter A1 2", "select B1", "type =3+", "key Down", Tick, ExpectPutOff(),
        "type +4", Tick});
  EXPECT_FALSE(book().modified());
  EXPECT_EQ(automation::TimerPeriod(kAutoSaveTimer), 10min);
  Play({"type 0", "key Enter", Tick, Open("a.qx")});
  EXPECT_EQ(Shown("A1"), "2");
  // The last character was typed after the save, so the editor had kept its text throughout.
  EXPECT_EQ(Source("B1"), "=3+B2+40");
}

TEST_F(AutoSaveTest, WaitsWhileTheUserDecidesAboutTheWorkbook) {
  // Tries the timer under the Save As dialog, the file browser and the question about saving
  // changes, where a save could settle what the user is still deciding.
  Play({Save("a.qx"), "enter A1 1", Command::SaveAs, Tick, ExpectPutOff(), "key SoftRight",
        Command::Open, Tick, ExpectPutOff(), "key Down SoftLeft", Tick, ExpectPutOff(),
        "key Back"});
}

TEST_F(AutoSaveTest, AsksNothingButTellsOfAFailure) {
  // Saving this file would mean asking about the password, which the Excel format cannot keep. The
  // timer must not ask, so the change stays unsaved.
  Play({Save("a.xls"), SetPassword(), Tick});
  EXPECT_THAT(TakeBoxes(), IsEmpty());
  EXPECT_TRUE(book().modified());

  Play({Save("a.qx"), "enter A1 1"});
  // The fault lasts to the end of the test and meets the step that renames the written file.
  const platform::ScopedFileFault fault(platform::FileStep::Rename);
  // With manual answers the box stays open until Enter. The timer is stopped while it shows, so
  // the failure cannot repeat behind it, and the typing then goes on where it was.
  Play({"answer manual", "select B1", "type half", Tick,
        [] { EXPECT_FALSE(automation::TimerPeriod(kAutoSaveTimer)); }, "key Enter", "type way",
        "key Enter"});
  EXPECT_THAT(TakeBoxes(), ElementsAre("File write error"));
  EXPECT_EQ(Shown("B1"), "halfway");
  EXPECT_EQ(automation::TimerPeriod(kAutoSaveTimer), 10min);
}

}  // namespace
}  // namespace qalt
