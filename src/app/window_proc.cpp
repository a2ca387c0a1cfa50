// The main window's events, and the commands that it carries out itself.
#include "app/active_cell.h"
#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "model/foundation/paths.h"
#include "model/foundation/text.h"
#include "resources/strings.h"

namespace qalt {
namespace {

bool IsBetween(Command id, Command first, Command last) { return id >= first && id <= last; }

// The ids of the menus' fixed items lie in these two blocks.
bool IsMenuCommand(Command id) {
  constexpr Command kFirstOfFileDialogs{100};
  constexpr Command kLastOfFileDialogs{200};
  constexpr Command kFirstOfOthers{40000};
  constexpr Command kLastOfOthers{40300};
  return IsBetween(id, kFirstOfFileDialogs, kLastOfFileDialogs) ||
         IsBetween(id, kFirstOfOthers, kLastOfOthers);
}

// If the command gives no answer, that counts as consent.
bool MayDiscardWorkbook() { return RunCommand(Command::AskSaveChanges).value_or(true); }

void NewCommand() {
  if (MayDiscardWorkbook()) App().NewWorkbookCommand();
}

void CloseCommand() {
  if (MayDiscardWorkbook()) App().ExitApplication();
}

// A path that names no readable file is refused before the question, by the opening itself, so
// that it costs the workbook nothing.
void AskAndOpen(const std::u16string& path) {
  if (FileExists(path) && !MayDiscardWorkbook()) return;
  RunCommand(Command::OpenPath, {.text = path});
}

void OpenRecentFile(int index) {
  // Saving the changes reorders the list, so the path is taken first.
  if (const std::optional<std::u16string> path = App().settings.recent_files.GetRecentFile(index)) {
    AskAndOpen(*path);
  }
}

void UndoCommand() { App().history.Undo(); }
void RedoCommand() { App().history.Redo(); }

// The kind lacks Extend, so the old selection is replaced by the active cell's whole line.
// Selection mode is then turned on, and the arrow keys that follow extend it line by line through
// KindOfMove.
void SelectLines(SelectionKind kind) {
  App().SelectByKind(ActiveSheet().selection.active_cell, kind);
  App().selection_mode = true;
}

constexpr CommandRow kWindowCommands[] = {
    {Command::New, NewCommand},
    {Command::Close, CloseCommand},
    {Command::Undo, UndoCommand},
    {Command::Redo, RedoCommand},
    {Command::SelectCells, [] { App().selection_mode = !App().selection_mode; }},
    {Command::SelectRows, [] { SelectLines(SelectionKind::Rows); }},
    {Command::SelectColumns, [] { SelectLines(SelectionKind::Columns); }},
    {Command::SelectAll, [] { App().SelectAllCells(); }},
    {Command::Help, [] { ShowHelp(); }},
    {Command::ClearUndoHistory, [] { App().history.Clear(); }},
};

}  // namespace

void InstallWindowCommands() {
  // Clearing comes first, so commands installed before this call are gone, and other tables must
  // be installed after it.
  ClearCommands();
  InstallCommands(kWindowCommands);
}

void Application::WindowProc(const platform::WindowEvent& event) {
  using std::holds_alternative;
  // These may arrive in the middle of a command, whose pending error they must leave alone.
  if (const auto* paint = std::get_if<platform::PaintEvent>(&event)) {
    return PaintSheetView(paint->dc, paint->area);
  }
  if (holds_alternative<platform::HelpEvent>(event)) return ShowHelp();
  // Painting and help are served without a workbook; everything below needs one.
  if (!workbook_shown_) return;
  if (holds_alternative<platform::ResizeEvent>(event)) return RelayoutView();
  if (holds_alternative<platform::MenuEvent>(event)) return UpdatePasteItems();
  if (holds_alternative<platform::ActivateEvent>(event)) {
    // While pointing, the focus stays with the sheet, which has to receive the keys that move.
    if (editor.editing() && !pointing()) editor.SetFocus();
    return;
  }

  if (const auto* key = std::get_if<platform::KeyEvent>(&event)) {
    OnKey(key->press);
  } else if (const auto* command = std::get_if<platform::CommandEvent>(&event)) {
    OnCommand(command->id.As<Command>());
  } else if (const auto* open = std::get_if<platform::OpenFileEvent>(&event)) {
    // The path only joins the queue here. FinishEvent opens it, at once or after a later event if
    // the editor is still in use.
    waiting_paths_.push_back(open->path);
  } else if (holds_alternative<platform::CompositionEvent>(event)) {
    OpenEditorForTyping();
  } else if (holds_alternative<platform::CloseEvent>(event)) {
    OnClose();
  }
  FinishEvent();
}

// Runs after each event that may have changed something. Every round updates the menus, reports a
// pending error and opens one waiting path, so two paths take three rounds: the last reports on
// the second path and finds the queue empty. The workbook is tested again each time, as opening
// may change what is shown.
void Application::FinishEvent() {
  while (workbook_shown_) {
    UpdateMenus();
    ErrorStatus::Report();
    if (waiting_paths_.empty() || editor.editing()) return;

    const std::u16string path = std::move(waiting_paths_.front());
    // The path leaves the queue before it is opened, so one that is refused is not offered again
    // in the next round.
    waiting_paths_.erase(waiting_paths_.begin());
    AskAndOpen(path);
  }
}

void Application::OnCommand(Command id) {
  if (id >= Command::FirstInternal) return;
  // The menus are brought up to date first, because the enabled state read below decides whether
  // the command runs.
  UpdateMenus();
  const platform::MenuItem* item = window_->soft_keys().Find(id);
  // SelectCells is left out because it toggles the mode, and clearing it first would make the
  // toggle always turn it on. SelectRows and SelectColumns set the mode again when they run.
  if (IsMenuCommand(id) && id != Command::SelectCells) selection_mode = false;
  // Graying is all that keeps most commands away from a protected sheet.
  if (item && !item->enabled) return;
  if (id == Command::FunctionButton) id = Command::InsertFunction;

  if (editor.editing()) {
    OnEditorCommand(id);
  } else if (IsBetween(id, Command::FirstTask, Command::LastTask)) {
    // The distance from the first id of the block is the index, so FirstTask + 2 runs the task at
    // index 2. Recent files below work the same way.
    RunCommand(Command::RunTaskAtIndex, {.number = id - Command::FirstTask});
  } else if (IsBetween(id, Command::FirstRecentFile, Command::LastRecentFile)) {
    OpenRecentFile(id - Command::FirstRecentFile);
  } else if (id != Command::InsertDecimalSeparator && id != Command::InsertMinus) {
    RunCommand(id);
  }
}

// The first group of commands works while pointing too. The second acts on the text in the editor,
// and is ignored while the user points at cells. Whatever is in neither group, such as a task or a
// recent file, does nothing during an entry.
void Application::OnEditorCommand(Command id) {
  switch (id) {
    case Command::CancelEdit: return editor.Cancel();
    case Command::CommitEdit: editor.Commit(FormulaBar::AfterCommit::Move); return;
    case Command::Undo: return editor.Undo();
    case Command::AutoSum:
    case Command::InsertFunction:
    case Command::InsertName:
    case Command::DefineName:
    case Command::InsertChar:
    case Command::InsertDecimalSeparator:
    case Command::InsertMinus:
    case Command::QuickEntry:
      // Pointing ends before the command runs, so that what it inserts goes to the editor and not
      // to a selection in progress.
      LeavePointingMode();
      RunCommand(id);
      return;
    case Command::ClearUndoHistory: RunCommand(id); return;
    default: break;
  }
  if (pointing()) return;
  switch (id) {
    case Command::Cut: return editor.Cut();
    case Command::Copy: return editor.Copy();
    case Command::Paste: return editor.Paste();
    case Command::ClearAll:
    case Command::ClearContents: return editor.Clear();
    default: return;
  }
}

// A commit that fails leaves the entry open and the window too. After a successful one the editor
// is closed, so Close takes the ordinary path through OnCommand to CloseCommand, which asks about
// unsaved changes.
void Application::OnClose() {
  // What is being typed is unsaved work too.
  if (editor.editing() && !editor.Commit(FormulaBar::AfterCommit::Stay)) return;
  OnCommand(Command::Close);
}

}  // namespace qalt
