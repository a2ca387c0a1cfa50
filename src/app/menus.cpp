// The state of the main window's menus, and the items that come and go.
#include <algorithm>

#include "app/application.h"
#include "model/foundation/paths.h"
#include "model/rules/protection.h"
#include "platform/recent_documents.h"
#include "platform/window/clipboard.h"
#include "resources/strings.h"

namespace qalt {
namespace {

using enum Command;

// The command list, grayed or enabled together. About, Help, the Select menu's other items, the
// recent files and the tasks are not in it, and are never grayed with it.
struct ListedCommand {
  Command id;
  // Left false, the command is grayed while the workbook or its sheet is protected.
  bool allowed_when_protected = false;
};
// Names the flag in the table; a row without it takes the default, false.
constexpr bool kAllowed = true;
constexpr ListedCommand kCommandList[] = {
    {New, kAllowed},
    {Open, kAllowed},
    {Save, kAllowed},
    {SaveAs, kAllowed},
    {Password},
    {Close, kAllowed},
    {Undo, kAllowed},
    {Redo, kAllowed},
    {Cut},
    {Copy, kAllowed},
    {Paste},
    {PasteSpecial},
    {ClearAll},
    {ClearContents, kAllowed},
    {ClearFormat},
    {ClearValidation},
    {FillRight},
    {FillDown},
    {FillSeries},
    {DeleteCells},
    {InsertCells},
    {FormatCells},
    {RowHide},
    {RowUnhide},
    {RowHeight},
    {RowAutoFit},
    {ColumnHide},
    {ColumnUnhide},
    {ColumnWidth},
    {ColumnAutoFit},
    {Zoom70, kAllowed},
    {Zoom80, kAllowed},
    {Zoom90, kAllowed},
    {Zoom100, kAllowed},
    {Zoom125, kAllowed},
    {Zoom150, kAllowed},
    {CustomZoom, kAllowed},
    {FullScreen, kAllowed},
    {FreezeTitles, kAllowed},
    {Sheets},
    {GoTo, kAllowed},
    {Find, kAllowed},
    {Replace},
    {Sort},
    {Chart, kAllowed},
    {Filter},
    {ProtectSheet, kAllowed},
    {ProtectWorkbook, kAllowed},
    {Validation},
    {GoalSeek},
    {ShowDetail},
    {HideDetail},
    {Group},
    {Ungroup},
    {ClearOutline},
    {AutoOutline},
    {Options},
    {WorkbookTask},
    {CellTask},
};
// Fails the build when a row is added or dropped without changing this count.
static_assert(std::size(kCommandList) == 59);

// Whether the active line sums up a group of deeper lines just before it.
bool IsOnSummaryLine(const Sheet& sheet, Axis axis) {
  const int line = sheet.selection.active_cell[axis];
  return sheet.outline_depth[axis] > 0 && line > 0 &&
         sheet.OutlineLevel(axis, line) < sheet.OutlineLevel(axis, line - 1);
}

// An empty label still leaves the space after the action.
std::u16string WithLabel(StringId action, std::u16string_view label) {
  return std::u16string(LoadString(action)).append(u" ").append(label);
}

// A name of 20 characters is shown whole; one of 21 keeps its first 20 and gains three dots.
std::u16string RecentFileLabel(std::u16string_view path) {
  constexpr size_t kLongestName = 20;
  const std::u16string_view name = GetPathFileName(path);
  return std::u16string(name.substr(0, kLongestName)) + (name.size() > kLongestName ? u"..." : u"");
}

// Both ends are included, and everything numbered between them goes, so no other command may have
// an id inside the range. Matching items go with their submenus; the rest are then searched at
// every depth.
void RemoveItems(platform::MenuItem& menu, Command first, Command last) {
  std::erase_if(menu.items, [&](const platform::MenuItem& item) {
    return item.id.As<Command>() >= first && item.id.As<Command>() <= last;
  });
  for (platform::MenuItem& item : menu.items) RemoveItems(item, first, last);
}

}  // namespace

// The sheet's bar is loaded anew, so the recent files and the tasks have to be put in again each
// time. UpdateMenus comes last and sets the state of the finished bar.
void Application::CreateMenuBar(MenuBarId bar) {
  window_->SetSoftKeys(LoadMenuBar(bar));
  if (bar != MenuBarId::SheetView) return;
  InsertRecentFileMenuItems();
  InsertTaskMenuItems();
  UpdateMenus();
}

// Overwrites the state of every listed command, so finer rules for one of them have to be applied
// after this call.
void Application::EnableCommandList(bool is_protected) {
  platform::SoftKeyBar& bar = window_->soft_keys();
  for (const ListedCommand& listed : kCommandList) {
    bar.Enable(listed.id, listed.allowed_when_protected || !is_protected);
  }
}

void Application::UpdateMenus() {
  // During an edit the soft keys are the editor's, and the items set below belong to the sheet's.
  if (!workbook_shown_ || editor.editing()) return;
  platform::SoftKeyBar& bar = window_->soft_keys();
  const Sheet& sheet = ActiveSheet();

  bar.SetText(SelectCells, selection_mode ? u"Stop" : u"Cells");
  bar.Enable(SelectRows, !selection_mode);
  bar.Enable(SelectColumns, !selection_mode);
  bar.SetText(Sheets, u"Sheets: " + sheet.name);

  const bool is_protected = IsWorkbookOrSheetProtected();
  // This must come before the single Enable calls below: it enables Undo and Redo even when there
  // is nothing to undo or redo, and they then narrow that.
  EnableCommandList(is_protected);
  bar.Enable(Undo, history.CanUndo());
  bar.Enable(Redo, history.CanRedo());
  // Under protection these three are already gray, and setting them here could enable them again.
  if (!is_protected) {
    bar.Enable(Options, !full_screen);
    // One summary line is enough, whether the active cell's row or its column.
    const bool has_detail =
        IsOnSummaryLine(sheet, Axis::Rows) || IsOnSummaryLine(sheet, Axis::Columns);
    bar.Enable(ShowDetail, has_detail);
    bar.Enable(HideDetail, has_detail);
  }

  // Each preset is set or cleared, so the old check goes when the zoom changes, and a custom zoom
  // leaves them all unchecked.
  for (const ZoomPreset& preset : kZoomPresets) {
    bar.Check(preset.command, sheet.zoom == preset.percent);
  }
  bar.Check(FullScreen, full_screen);
  bar.Check(Filter, sheet.auto_filter.on);

  // The text names what the command would do next, so a protected sheet offers to unprotect it.
  const auto set_text = [&](Command id, bool on, StringId when_on, StringId when_off) {
    bar.SetText(id, LoadString(on ? when_on : when_off));
  };
  // Titles frozen on one axis alone already turn the command into its opposite.
  set_text(FreezeTitles, sheet.view.rows.frozen || sheet.view.columns.frozen,
           StringId::UnfreezeTitles, StringId::FreezeTitles);
  set_text(ProtectSheet, sheet.is_protected, StringId::UnprotectSheet, StringId::ProtectSheet);
  set_text(ProtectWorkbook, workbook_->is_protected, StringId::UnprotectWorkbook,
           StringId::ProtectWorkbook);
  bar.SetText(Undo, WithLabel(StringId::Undo, history.GetUndoDescription()));
  bar.SetText(Redo, WithLabel(StringId::Redo, history.GetRedoDescription()));
}

// Any program may change the clipboard at any time, and asking it is slow, so this is left until a
// menu opens.
void Application::UpdatePasteItems() {
  // Under protection EnableCommandList has grayed both items, and going on could enable them
  // again.
  if (editor.editing() || IsWorkbookOrSheetProtected()) return;
  // Plain text is enough for Paste, but PasteSpecial needs cells in the native format. Asking for
  // text is skipped when cells are found.
  const bool has_cells = platform::IsClipboardFormatOnClipboard(kNativeClipboardFormat);
  window_->soft_keys().Enable(Paste, has_cells || platform::ClipboardHasText());
  window_->soft_keys().Enable(PasteSpecial, has_cells);
}

// The items are taken out before the list changes and put back after it, so their ids match the
// new order. The settings are saved last, with the new list in them.
void Application::AddRecentFile(std::u16string_view path) {
  const std::u16string full_path = platform::FullPath(path);
  RemoveRecentFileMenuItems();
  settings.recent_files.MoveRecentFileToFront(full_path);
  InsertRecentFileMenuItems();
  platform::AddToRecentDocuments(full_path);
  SaveSettings();
}

void Application::RemoveRecentFileMenuItems() {
  // The placeholder goes in first, while the first file's item is still there to mark the place.
  window_->soft_keys().InsertBefore(
      FirstRecentFile, {std::u16string(LoadString(StringId::NoRecentFiles)), NoRecentFiles});
  RemoveItems(GetMainMenuPopup(), FirstRecentFile, LastRecentFile);
}

// Needs the NoRecentFiles item in the menu, as each file goes in just before it, which keeps the
// list's order. It is removed once one file or more is in; with none it stays, grayed.
void Application::InsertRecentFileMenuItems() {
  platform::SoftKeyBar& bar = window_->soft_keys();
  int count = 0;
  while (const std::optional<std::u16string> path = settings.recent_files.GetRecentFile(count)) {
    bar.InsertBefore(NoRecentFiles, {RecentFileLabel(*path), FirstRecentFile + count++});
  }
  if (count > 0) bar.Remove(NoRecentFiles);
  bar.Enable(NoRecentFiles, false);
}

void Application::InsertTaskMenuItems() {
  // Clearing first lets this be called again without doubling the items.
  RemoveTaskMenuItems();
  if (!workbook_) return;
  // There are only as many ids as lie from FirstTask to LastTask, so tasks at later indexes get no
  // item.
  const int count = std::min(workbook_->tasks.size(), LastTask - FirstTask + 1);
  for (int index = 0; index < count; ++index) {
    const TaskRecord& task = workbook_->tasks[index];
    // A task of another kind still uses up its index. The id less FirstTask is thus the index in
    // the workbook's tasks: with kinds other, menu, menu the ids are FirstTask + 1 and FirstTask +
    // 2.
    if (task.kind != TriggerKind::MenuItem) continue;
    window_->soft_keys().InsertBefore(
        WorkbookTask, {task.menu_text.empty() ? task.name : task.menu_text, FirstTask + index});
  }
}

void Application::RemoveTaskMenuItems() { RemoveItems(GetMainMenuPopup(), FirstTask, LastTask); }

}  // namespace qalt
