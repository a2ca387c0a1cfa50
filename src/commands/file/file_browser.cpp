/*
 * Shows one folder at a time in a dialog and writes the chosen path and filter into the caller's
 * FileRequest. A new folder or filter goes through FillList, which sets folder_, lists the folder
 * with ListFolder and returns the focus to the list. The request is changed in place: filter_index
 * as soon as a filter is picked, even if the dialog is then cancelled, but path only when a file
 * is confirmed. ShowFileBrowser chooses the start folder and remembers the folder of the result,
 * and BrowseForFile wraps it for callers that have a filter string.
 */
#include "commands/file/file_browser.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/application.h"
#include "app/dialogs.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/paths.h"
#include "model/foundation/text.h"
#include "platform/folder.h"
#include "platform/host_path.h"
#include "platform/locale.h"
#include "resources/dialogs/file.h"

namespace qalt {
namespace {

using platform::ItemIcon;
using platform::ListItem;

// The menu's item for each filter.
constexpr DialogCommand kFilterCommands[] = {
    DialogCommand::ShowAllQaltFiles,     DialogCommand::ShowNativeFiles,
    DialogCommand::ShowPocketExcelFiles, DialogCommand::ShowExcelFiles,
    DialogCommand::ShowTextFiles,        DialogCommand::ShowDBaseFiles};

// The way up, then folders, then files.
bool CompareFileBrowserItems(const ListItem& a, const ListItem& b) {
  // Unlike icons are ranked directly: Parent against Folder is true, Folder against File is true,
  // and both reversed are false. This is a valid sort order only while these three icons are the
  // ones listed.
  if (a.icon == b.icon) return CompareNoCase(a.text, b.text) < 0;
  return a.icon == ItemIcon::Parent || b.icon == ItemIcon::File;
}

class FileBrowser final : public DialogProc {
 public:
  FileBrowser(FileRequest& request, std::u16string_view title, std::u16string_view folder)
      : DialogProc(kFileBrowserDialog, {}, MenuBarId::FileBrowser),
        request_(request),
        title_(title),
        folder_(folder) {}

 private:
  void Load() override {
    if (!title_.empty()) SetCaption(title_);
    FillList(folder_);
    UpdateFilterMenu();
  }

  // With a folder, the way up or nothing selected, OK does what activating the entry does, and the
  // dialog stays open.
  void OnOk() override {
    const std::optional<ListItem> item = SelectedItem(FileBrowserControl::Entries);
    if (!item || item->icon != ItemIcon::File) return OnActivate(FileBrowserControl::Entries);
    request_.path = folder_ + item->text;
    End(platform::kOk);
  }

  void OnActivate(platform::Id list) override {
    const std::optional<ListItem> item = SelectedItem(list);
    if (!item || item->icon == ItemIcon::File) return;
    FillList(item->icon == ItemIcon::Parent ? GetParentFolder(folder_) : folder_ + item->text);
  }

  void OnCommand(platform::Id id) override {
    // The position of the command in kFilterCommands is the index of the filter, so
    // ShowNativeFiles picks filter 1. A command whose filter the request lacks leaves the list as
    // it is.
    const auto* const command = std::ranges::find(kFilterCommands, id.As<DialogCommand>());
    const auto index = command - std::begin(kFilterCommands);
    if (command != std::end(kFilterCommands) && index < std::ssize(request_.filters)) {
      request_.filter_index = static_cast<int>(index);
      FillList(folder_);
    }
    UpdateFilterMenu();
  }

  void FillList(std::u16string_view folder) {
    const platform::WaitCursor wait;
    // The argument may be a view of folder_ itself, so the new path is built in full before it is
    // assigned.
    folder_ = BuildPath(folder, {});
    SetText(FileBrowserControl::Folder, folder_);
    ClearItems(FileBrowserControl::Entries);
    for (ListItem& item : ListFolder()) AddItem(FileBrowserControl::Entries, std::move(item));
    Select(FileBrowserControl::Entries, 0);
    SetFocus(FileBrowserControl::Entries);
  }

  std::vector<ListItem> ListFolder() const {
    std::vector<ListItem> items;
    if (folder_ != platform::kRootFolder) {
      items.push_back({.text = u"..[Up]", .icon = ItemIcon::Parent});
    }
    platform::FileFinder finder;
    // Finds all names and filters afterwards, or folders that fail the file patterns would vanish
    // from the list.
    finder.FindFirst(folder_ + u"*.*");
    for (const platform::FoundFile& found : finder) {
      if (found.is_folder) {
        items.push_back({.text = found.name, .icon = ItemIcon::Folder});
      } else if (PassesFilter(found.name)) {
        items.push_back(
            {.text = found.name,
             .detail = platform::FormatDate(found.last_write, CurrentLocale().short_date_picture),
             .icon = ItemIcon::File});
      }
    }
    std::ranges::sort(items, CompareFileBrowserItems);
    return items;
  }

  // Without filters, index 0 is not below size 0, so no file is listed.
  bool PassesFilter(std::u16string_view name) const {
    return request_.filter_index < std::ssize(request_.filters) &&
           request_.filters[request_.filter_index].Matches(name);
  }

  void UpdateFilterMenu() {
    for (int index = 0; index < std::ssize(kFilterCommands); ++index) {
      soft_keys().Check(kFilterCommands[index], index == request_.filter_index);
      // A task may bring fewer filters than the menu has items.
      soft_keys().Enable(kFilterCommands[index], index < std::ssize(request_.filters));
    }
  }

  FileRequest& request_;
  std::u16string title_;
  std::u16string folder_;  // Ends with a separator once it is shown.
};

}  // namespace

bool ShowFileBrowser(FileRequest& request, std::u16string_view title, std::u16string_view folder) {
  // An empty folder falls back to the document folder, and below an empty full path falls back to
  // the root.
  const std::u16string start =
      platform::FullPath(folder.empty() ? App().settings.document_folder : folder);
  if (!FileBrowser(request, title, start.empty() ? platform::kRootFolder : start).Accepted()) {
    return false;
  }
  RememberFolderOf(request.path);
  return true;
}

std::optional<std::u16string> BrowseForFile(std::u16string_view title, std::u16string_view filters,
                                            std::u16string_view folder) {
  FileRequest request{.filters = ParseFileFilters(filters)};
  if (!ShowFileBrowser(request, title, folder)) return std::nullopt;
  return std::move(request.path);
}

void RememberFolderOf(std::u16string_view path) {
  std::u16string folder = GetParentFolder(path);
  // The folder is stored without its closing separator, except for the root, which must stay as it
  // is.
  if (folder != platform::kRootFolder) folder.pop_back();
  App().settings.document_folder = std::move(folder);
}

}  // namespace qalt
