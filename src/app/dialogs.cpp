#include "app/dialogs.h"

#include <algorithm>
#include <vector>

#include "app/application.h"
#include "model/paths.h"
#include "platform/host_path.h"
#include "platform/programs.h"

namespace qalt {
namespace {

bool IsTextField(const platform::ControlTemplate& control) {
  using enum platform::ControlKind;
  const platform::ControlKind kind = control.kind;
  return kind == Edit || kind == NumberEdit || kind == PasswordEdit || kind == MultiLineEdit ||
         kind == Combo;
}

}  // namespace

void InitFullScreenDialog(platform::Dialog& dialog, MenuBarId bar, std::u16string_view caption) {
  if (!caption.empty()) dialog.SetCaption(caption);
  dialog.SetSoftKeys(LoadMenuBar(bar));
}

void DialogProc::OnInit() {
  InitFullScreenDialog(*this, bar_);
  if (std::ranges::any_of(controls_, IsTextField)) OverrideBackKey(*this);
  Load();
}

void DialogProc::AddStrings(platform::Id list, StringId first, StringId last) {
  for (int id = static_cast<int>(first); id <= static_cast<int>(last); ++id) {
    AddItem(list, LoadString(static_cast<StringId>(id)));
  }
}

void DialogProc::OnHelp() { ShowHelp(HelpTopic()); }

bool RunPropertyPages(std::u16string_view caption, std::span<PropertyPageProc* const> pages,
                      int& start_page) {
  std::vector<platform::Dialog*> dialogs;
  for (PropertyPageProc* page : pages) {
    page->start_page_ = &start_page;
    page->index_ = static_cast<int>(dialogs.size());
    dialogs.push_back(page);
  }
  App().window().SetTitle(caption);
  const bool accepted = platform::RunPropertySheet(caption, dialogs, start_page);
  App().UpdateWindowTitle();
  return accepted;
}

void FillChoices(platform::Dialog& dialog, platform::Id list, StringId first, StringId last,
                 int selected) {
  for (StringId item = first; item <= last; item = item + 1) dialog.AddItem(list, LoadString(item));
  dialog.Select(list, selected);
}

platform::CheckState TriStateToCheck(TriState state) {
  if (state == TriState::Mixed) return platform::CheckState::Indeterminate;
  return state == TriState::On ? platform::CheckState::Checked : platform::CheckState::Unchecked;
}

TriState CheckToTriState(const platform::Dialog& dialog, platform::Id box) {
  const platform::CheckState state = dialog.GetCheckState(box);
  return ToTriState(state == platform::CheckState::Checked,
                    state != platform::CheckState::Indeterminate);
}

void ShowHelp(std::u16string_view /*topic*/) {
  platform::OpenInBrowser(BuildPath(GetParentFolder(platform::ProgramPath()), u"qaltHelp.htm"));
}

}  // namespace qalt
