/*
 * Gives dialogs a shared start-up, conversions between field texts and numbers, and common ways to
 * show an error, a question or the manual. OnInit sets up the soft keys and the Back key before
 * Load moves a dialog's values in. Property pages run as one sheet and share a single page index,
 * owned by the caller, which a page overwrites as it is left.
 */
#include "app/dialogs.h"

#include <algorithm>
#include <vector>

#include "app/application.h"
#include "engine/compile/typed_input.h"
#include "engine/text/display_format.h"
#include "model/foundation/paths.h"
#include "model/foundation/text.h"
#include "platform/characters.h"
#include "platform/host_path.h"
#include "platform/programs.h"

namespace qalt {
namespace {

// A combo counts too, so one is enough for OnInit to override the Back key.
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
  // The ids must be consecutive; both ends are included, and nothing is added when first is above
  // last.
  for (StringId item = first; item <= last; item = item + 1) AddItem(list, LoadString(item));
}

void DialogProc::SetInteger(platform::Id edit, int value) { SetText(edit, IntToText(value)); }

std::optional<int> DialogProc::IntegerIn(platform::Id edit) const { return TextToInt(Text(edit)); }

void DialogProc::SetNumber(platform::Id edit, double value, int most_decimals) {
  SetText(edit, FormatFixedDecimals(value, most_decimals, TrailingZeros::Strip));
}

std::optional<double> DialogProc::NumberIn(platform::Id edit) const {
  return ParseNumberText(Text(edit));
}

void DialogProc::Refuse(Error error, platform::Id edit) {
  ErrorStatus::Clear();
  ErrorStatus::Set(error);
  ErrorStatus::Report();
  SetFocus(edit);
  // With the refused text selected, the next typing replaces it.
  SelectAll(edit);
}

void DialogProc::OnHelp() { ShowHelp(HelpTopic()); }

bool RunPropertyPages(std::u16string_view caption, std::span<PropertyPageProc* const> pages,
                      int& start_page) {
  std::vector<platform::Dialog*> dialogs;
  for (PropertyPageProc* page : pages) {
    // The page keeps this pointer, so OnLeave writes straight into the caller's variable, which
    // must live as long as the sheet runs.
    page->start_page_ = &start_page;
    // The count before the push is the page's position: 0 for the first, 1 for the second.
    page->index_ = static_cast<int>(dialogs.size());
    dialogs.push_back(page);
  }
  App().window().SetTitle(caption);
  const bool accepted = platform::RunPropertySheet(caption, dialogs, start_page);
  // Takes the place of the caption set above, whether or not the sheet was accepted.
  App().UpdateWindowTitle();
  return accepted;
}

void ShowNotice(StringId text) { App().ShowMessage({.text = std::u16string(LoadString(text))}); }

bool AskYesNo(std::u16string_view question) {
  return App().ShowMessage({.text = std::u16string(question),
                            .buttons = platform::MessageButtons::YesNo,
                            .icon = platform::MessageIcon::Question}) == platform::Answer::Yes;
}

platform::CheckState TriStateToCheck(TriState state) {
  if (state == TriState::Mixed) return platform::CheckState::Indeterminate;
  return state == TriState::On ? platform::CheckState::Checked : platform::CheckState::Unchecked;
}

TriState CheckToTriState(const platform::Dialog& dialog, platform::Id box) {
  const platform::CheckState state = dialog.GetCheckState(box);
  // Indeterminate passes (false, false) and gives Mixed, Checked passes (true, true) and gives On,
  // Unchecked passes (false, true) and gives Off.
  return ToTriState(state == platform::CheckState::Checked,
                    state != platform::CheckState::Indeterminate);
}

void ShowHelp(std::u16string_view /*topic*/) {
  const std::u16string manual = platform::ProgramDataPath(kManualFileName);
  if (platform::OpenInBrowser(manual)) return;
  // The host's name, so that the user can open the file with whatever the machine has.
  App().ShowMessage({.text = FormatText(LoadString(StringId::ManualNotShown),
                                        {platform::FromUtf8(platform::HostPath(manual))}),
                     .icon = platform::MessageIcon::Information});
}

}  // namespace qalt
