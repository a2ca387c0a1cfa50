/*
 * Fills a dialog with the request's file name, its types and the document folders, and writes the
 * chosen path and type back on OK. The folder list holds the documents folder, the same folder on
 * each storage card, and one level of subfolders below these. Entries may be shown without a
 * leading separator, so BelowRoot turns them into full paths before they are searched or returned.
 */
#include "commands/file/save_as_dialog.h"

#include "app/application.h"
#include "app/dialogs.h"
#include "model/foundation/paths.h"
#include "model/foundation/text.h"
#include "platform/folder.h"
#include "platform/host_path.h"
#include "resources/dialogs/file.h"
#include "resources/strings.h"

namespace qalt {
namespace {

using platform::kDocumentsFolder;

class SaveAsDialogProc final : public DialogProc {
 public:
  explicit SaveAsDialogProc(FileRequest& request)
      : DialogProc(kSaveAsDialog, u"saveas"), request_(request) {}

 private:
  void Load() override {
    SetText(SaveAsControl::Name, GetPathFileName(request_.path));
    SelectAll(SaveAsControl::Name);

    for (const FileFilter& type : request_.filters) AddItem(SaveAsControl::Type, type.description);
    Select(SaveAsControl::Type, request_.filter_index);

    if (platform::IsFolder(kDocumentsFolder)) {
      // Shown by its bare name; BelowRoot puts it under the root again in OnOk.
      AddItem(SaveAsControl::Folder, GetPathFileName(kDocumentsFolder));
      AddSubfolders(kDocumentsFolder);
    }
    for (std::u16string folder : platform::StorageCards()) {
      // The append changes the loop's own copy, so the next call searches the card's documents
      // folder and not the card itself.
      AddItem(SaveAsControl::Folder, folder.append(kDocumentsFolder));
      AddSubfolders(folder);
    }
    // With no folders found this selects nothing, which OnOk checks for.
    Select(SaveAsControl::Folder, 0);
  }

  void AddSubfolders(std::u16string_view folder) {
    platform::FileFinder finder;
    finder.FindFirst(BuildPath(BelowRoot(folder), u"*.*"));
    for (const platform::FoundFile& found : finder) {
      if (found.is_folder) AddItem(SaveAsControl::Folder, BuildPath(folder, found.name));
    }
  }

  // The extension of the type before would win over the one chosen now.
  void OnSelectionChange(platform::Id list) override {
    if (list != SaveAsControl::Type) return;
    const std::u16string name = Text(SaveAsControl::Name);
    // "a.b.c" becomes "a.b", and a name without a dot stays whole, since substr then takes
    // everything. With the old extension gone, the caller can add that of the new type.
    SetText(SaveAsControl::Name, name.substr(0, name.rfind(u'.')));
  }

  void OnOk() override {
    const std::u16string name = Text(SaveAsControl::Name);
    // A file named by its extension alone would be hidden, from the browser too.
    if (TrimBlanks(name).empty()) return SetFocus(SaveAsControl::Name);
    // Without the documents folder and a storage card there is nowhere to choose.
    if (Selection(SaveAsControl::Folder) == platform::kNoSelection) {
      App().ShowMessage(
          {.text = FormatText(LoadString(StringId::CouldNotFindFile), {kDocumentsFolder}),
           .icon = platform::MessageIcon::Warning});
      return SetFocus(SaveAsControl::Folder);
    }
    // The request is written only once the checks have passed, so a refused OK leaves it as it
    // was.
    request_.filter_index = Selection(SaveAsControl::Type);
    request_.path = BuildPath(BelowRoot(Text(SaveAsControl::Folder)), name);
    End(platform::kOk);
  }

  static std::u16string BelowRoot(std::u16string_view folder) {
    return folder.starts_with(platform::kPathSeparator) ? std::u16string(folder)
                                                        : BuildPath(platform::kRootFolder, folder);
  }

  FileRequest& request_;
};

}  // namespace

bool RunSaveAsDialog(FileRequest& request) { return SaveAsDialogProc(request).Accepted(); }

}  // namespace qalt
