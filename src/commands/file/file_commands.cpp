/*
 * Opens and saves the current workbook for the menu, for callers that bring a path, and for the
 * auto-save timer. Opening checks the file first, then lets ReadWorkbook replace the workbook, and
 * finishes with the view, the recent files and the workbook's own opening task. Saving ends in
 * SaveWorkbookTo, which SaveOrSaveAs reaches directly for a titled workbook, or through
 * AskSaveTarget. The commands share State().asking, which is raised while a question or file
 * dialog is up, so that AutoSaveTick does not save underneath it.
 */
#include "commands/file/file_commands.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/file/file_browser.h"
#include "commands/file/save_as_dialog.h"
#include "files/file_types.h"
#include "files/office_packages.h"
#include "files/workbook_files.h"
#include "model/foundation/paths.h"
#include "model/foundation/scoped_value.h"
#include "model/foundation/text.h"
#include "platform/host_path.h"
#include "resources/dialogs/file.h"
#include "resources/strings.h"

namespace qalt {
namespace {

constexpr std::u16string_view kOpenTaskName = u"OnFileOpen";
constexpr std::chrono::seconds kAutoSaveRetry{30};

// In the order of StringId::SaveFileFilters.
constexpr FileType kSaveTypes[] = {FileType::Native,  FileType::PocketExcel, FileType::Excel97,
                                   FileType::Excel95, FileType::TabText,     FileType::CommaText,
                                   FileType::DBase};

struct FileMenuState {
  // The filter that was on when Open last got a file; the next browser starts with it.
  int open_filter = 0;
  bool asking = false;  // The user is deciding what becomes of the workbook.
};

FileMenuState& State() { return App().Remembered<FileMenuState>(); }

class SaveChangesDialogProc final : public DialogProc {
 public:
  // Yes and No are the positions of the items that Load adds, because OnOk reads the selection as
  // a Choice. Cancel has no item and is what Ask gives when the dialog is not accepted.
  enum class Choice { Yes = 0, No = 1, Cancel = 2 };

  SaveChangesDialogProc() : DialogProc(kSaveChangesDialog, {}) {}

  Choice Ask() { return Accepted() ? choice_ : Choice::Cancel; }

 private:
  void Load() override {
    AddItem(SaveChangesControl::Answers, u"Yes");
    AddItem(SaveChangesControl::Answers, u"No");
    Select(SaveChangesControl::Answers, static_cast<int>(Choice::Yes));
  }
  void OnOk() override {
    choice_ = Chosen<Choice>(SaveChangesControl::Answers);
    End(platform::kOk);
  }

  Choice choice_ = Choice::Yes;
};

// Questions asked while saving go through here, so that a timer tick during the question finds the
// flag raised.
bool Confirm(std::u16string_view question) {
  const ScopedValue asking(State().asking, true);
  return AskYesNo(question);
}

bool AskOverwrite(std::u16string_view path) {
  return Confirm(FormatText(LoadString(StringId::ReplaceExistingFile), {path}));
}

// Only the native type keeps the password. SaveWorkbookTo asks the user about the loss, and
// AutoSaveTick declines to save.
bool WouldDropPassword(FileType type) {
  return !CurrentWorkbook().password.empty() && type != FileType::Native;
}

// The old workbook is gone before the first byte is read, so a caller that gets false must put a
// usable workbook in its place. Only a format that holds a whole workbook hands its type on; for
// an import the new workbook keeps the default type.
bool ReadWorkbook(const std::u16string& path) {
  const platform::WaitCursor wait;
  const FileFormat& format = FileFormatOf(FileTypeFromExtension(path));
  if (format.holds_workbook) {
    App().CreateWorkbook(0, format.type);
  } else {
    App().CreateWorkbook(1);
  }
  return format.open(CurrentWorkbook(), path, /*separator=*/0);
}

void OpenFileCommand() {
  FileRequest request{.filters = ParseFileFilters(LoadString(StringId::OpenFileFilters)),
                      .filter_index = State().open_filter};
  {
    // The save question comes first, and cancelling it keeps the browser from opening. The block
    // ends before the file is read, so the flag covers only the questions.
    const ScopedValue asking(State().asking, true);
    if (!AskSaveChanges() || !ShowFileBrowser(request, LoadString(StringId::OpenFileTitle))) return;
  }
  State().open_filter = request.filter_index;
  App().InvalidateViewNow(Repaint::Full);
  OpenWorkbookFile(request.path);
}

// Save As starts at the type of the name, unless that is an export.
int SaveTypeIndexOf(std::u16string_view path) {
  const FileType type = FileTypeFromExtension(path);
  // Entry 0 of kSaveTypes is the native type.
  if (!FileFormatOf(type).holds_workbook) return 0;
  return static_cast<int>(std::ranges::find(kSaveTypes, type) - std::begin(kSaveTypes));
}

void CompleteExtension(std::u16string& path, FileType type) {
  // The length counts the dot. If the type's extension were ".abc", "Book" has length 0 and gets
  // ".abc", "Book." has length 1 and gets "abc", and "Book.x" stays as typed.
  const size_t typed = GetPathExtension(path).size();
  if (typed <= 1) path += FileFormatOf(type).extension.substr(typed);
}

struct SaveTarget {
  std::u16string path;
  FileType type;
};

std::optional<SaveTarget> AskSaveTarget() {
  const ScopedValue asking(State().asking, true);
  FileRequest request{.path = CurrentWorkbook().file_name,
                      .filters = ParseFileFilters(LoadString(StringId::SaveFileFilters))};
  // Refusing to overwrite shows the dialog again with the name just completed, and the type is
  // worked out anew from that name. The extension must be added before FileExists, or the check
  // would look for another file than the one written.
  do {
    request.filter_index = SaveTypeIndexOf(request.path);
    if (!RunSaveAsDialog(request)) return std::nullopt;
    CompleteExtension(request.path, kSaveTypes[request.filter_index]);
  } while (FileExists(request.path) && !AskOverwrite(request.path));

  // The extension decides, and the chosen type only between those that share one.
  const FileType chosen = kSaveTypes[request.filter_index];
  const FileType named = FileTypeFromExtension(request.path);
  // Extensions are compared, not types: FileTypeFromExtension can name just one of the types that
  // share an extension, and the others could otherwise not be chosen.
  const bool agree = FileFormatOf(chosen).extension == FileFormatOf(named).extension;
  return SaveTarget{std::move(request.path), agree ? chosen : named};
}

// The timer ticks wherever the program waits, and that may be halfway through something.
bool MustPutOffAutoSave() {
  return App().pointing() || App().task_running || State().asking || IsFileOperationRunning();
}

void AutoSaveTick() {
  const Workbook& workbook = CurrentWorkbook();
  // Only the user can agree to a file without its password, and a timer asks no questions.
  if (!workbook.modified() || workbook.IsUntitled() || WouldDropPassword(workbook.file_type)) {
    return;
  }
  // The changes are still unsaved, so the tick comes again after the short retry interval.
  if (MustPutOffAutoSave()) return App().StartAutoSaveTimer(kAutoSaveRetry);

  // Stopped until a failure has been acknowledged, or its boxes would pile up.
  App().StopAutoSaveTimer();
  // The tests above rule out an untitled workbook and a lost password, so this call opens neither
  // the dialog nor the password question.
  SaveOrSaveAs(/*force_dialog=*/false);
  ErrorStatus::Report();
  App().StartAutoSaveTimer();
}

}  // namespace

bool OpenWorkbookFile(std::u16string_view path) {
  const std::u16string full_path = platform::FullPath(path);
  // Refused before anything replaces the workbook.
  if (!FileExists(full_path)) {
    App().ShowMessage({.text = FormatText(LoadString(StringId::CouldNotFindFile), {full_path}),
                       .icon = platform::MessageIcon::Warning});
    return false;
  }
  // Also decided before the workbook is replaced. A format without an open function can only be
  // written.
  if (!FileFormatOf(FileTypeFromExtension(full_path)).open || IsOfficePackage(full_path)) {
    return ErrorStatus::Set(Error::UnreadableFileType);
  }
  // The failed read has already replaced the old workbook, so an empty one takes the place of
  // whatever was read.
  if (!ReadWorkbook(full_path)) {
    App().NewWorkbookCommand();
    return false;
  }

  Workbook& workbook = CurrentWorkbook();
  for (const std::unique_ptr<Sheet>& sheet : workbook.sheets) {
    sheet->UpdateOutlineDepth();
  }
  workbook.ContinueSheetNumbers();
  App().ResetViewForWorkbook();
  App().AddRecentFile(full_path);
  // Runs last, so that the task meets a finished workbook and view. Its outcome does not change
  // the result.
  if (const std::optional<int> task = workbook.tasks.FindByName(kOpenTaskName)) {
    RunCommand(Command::RunTaskAtIndex, {.number = *task});
  }
  return true;
}

bool SaveWorkbookTo(std::u16string_view path, FileType type) {
  if (WouldDropPassword(type) && !Confirm(LoadString(StringId::PasswordNeedsNativeFormat))) {
    return false;
  }

  const platform::WaitCursor wait;
  Workbook& workbook = CurrentWorkbook();
  // SaveToFile is given only the path, so the type goes in through the workbook. It is put back
  // when the write fails or was only an export.
  const FileType previous_type = std::exchange(workbook.file_type, type);
  const bool saved = workbook.SaveToFile(path);
  if (!saved || !FileFormatOf(type).holds_workbook) {
    workbook.file_type = previous_type;
    return saved;
  }
  // An auto-save under a property sheet must leave that sheet's title alone.
  if (path != workbook.file_name) {
    // On a plain save the path is a view of file_name itself; the two are then equal and this
    // assignment is not reached.
    workbook.file_name = platform::FullPath(path);
    App().UpdateWindowTitle();
  }
  workbook.SetModified(false);
  return true;
}

bool SaveOrSaveAs(bool force_dialog) {
  const Workbook& workbook = CurrentWorkbook();
  if (!force_dialog && !workbook.IsUntitled()) {
    return SaveWorkbookTo(workbook.file_name, workbook.file_type);
  }

  const std::optional<SaveTarget> target = AskSaveTarget();
  if (!target) return false;
  // The folder is remembered even if the write then fails, but the file joins the recent ones only
  // once it is written.
  RememberFolderOf(target->path);
  if (!SaveWorkbookTo(target->path, target->type)) return false;
  App().AddRecentFile(target->path);
  return true;
}

bool AskSaveChanges() {
  using enum SaveChangesDialogProc::Choice;
  if (!CurrentWorkbook().modified()) return true;
  const ScopedValue asking(State().asking, true);
  const SaveChangesDialogProc::Choice choice = SaveChangesDialogProc().Ask();
  // Yes counts only if the save succeeds. A failed write or a cancelled Save As gives false, and
  // the workbook is kept.
  return choice == No || (choice == Yes && SaveOrSaveAs(/*force_dialog=*/false));
}

void InstallFileCommands() {
  constexpr CommandRow kRows[] = {
      {Command::Open, OpenFileCommand},
      {Command::Save, [] { return SaveOrSaveAs(/*force_dialog=*/false); }},
      {Command::SaveAs, [] { return SaveOrSaveAs(/*force_dialog=*/true); }},
      {Command::AskSaveChanges, AskSaveChanges},
      {Command::OpenPath, [](CommandCall& call) { return OpenWorkbookFile(call.text); }},
      {Command::AutoSave, AutoSaveTick},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
