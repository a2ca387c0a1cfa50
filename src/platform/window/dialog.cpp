/*
 * Forwards a dialog's public calls to two objects that it does not own, the screen that runs it
 * and the form that holds its controls. Run and RunPropertySheet each build a DialogScreen and
 * stay inside its Run until there is a result, so a plain dialog is a sheet of one page without a
 * caption. Both pointers start as null and are used unchecked, so the methods that need them may
 * be called only while the controls exist. Controls are looked up by id on each call, and a getter
 * that finds none returns a neutral value.
 */
#include "platform/window/dialog.h"

#include "platform/window/internal/dialog_screen.h"
#include "platform/window/internal/frame.h"

namespace qalt::platform {

Dialog::Dialog(const DialogTemplate& layout) : layout_(layout) {}
Dialog::~Dialog() = default;

Id Dialog::Run() {
  Dialog* const only_page[] = {this};
  return DialogScreen(only_page, std::nullopt).Run(0);
}

bool RunPropertySheet(std::u16string_view caption, std::span<Dialog* const> pages, int start_page) {
  return DialogScreen(pages, std::u16string(caption)).Run(start_page) == kOk;
}

void Dialog::End(Id result) { screen_->End(result); }

// The form is changed before the refresh, because RefreshBars is given no caption and must find
// the new one already stored.
void Dialog::SetCaption(std::u16string_view caption) {
  form_->caption = caption;
  Frame::Get().RefreshBars();
}

void Dialog::SetSoftKeys(SoftKeyBar bar) {
  form_->soft_keys = std::move(bar);
  Frame::Get().RefreshBars();
}

// The form's own bar, not a copy. No RefreshBars follows here, as it does in SetSoftKeys.
SoftKeyBar& Dialog::soft_keys() { return form_->soft_keys; }
void Dialog::SendBackToFocus() { form_->sends_back_to_focus = true; }
Rect Dialog::Bounds() const { return screen_->FormBounds(); }
void Dialog::MoveTo(Point top_left) { form_->corner = top_left; }

std::u16string Dialog::Text(Id control) const {
  const Control* found = form_->Find(control);
  return found ? found->Text() : std::u16string();
}

void Dialog::SetText(Id control, std::u16string_view text) {
  if (Control* found = form_->Change(control)) found->SetText(text);
}

void Dialog::Enable(Id control, bool enabled) {
  if (Control* found = form_->Change(control)) found->enabled = enabled;
}

void Dialog::Show(Id control, bool visible) {
  if (Control* found = form_->Change(control)) found->visible = visible;
}

void Dialog::SetFocus(Id control) {
  if (Control* found = form_->Find(control)) {
    form_->SetFocus(found);
    form_->SetActive(true);
  }
}

Id Dialog::Focus() const { return form_->focus() ? form_->focus()->id() : kNoId; }

void Dialog::SelectAll(Id edit) {
  if (auto* found = form_->Find<Editable>(edit)) found->SelectWholeText();
}

void Dialog::SetTextSelection(Id edit, TextSelection selection) {
  if (auto* found = form_->Find<Editable>(edit)) found->SetSelection(selection);
}

// Returns 0 to 0 if there is no such edit, which looks the same as a caret at the start.
TextSelection Dialog::GetTextSelection(Id edit) const {
  const auto* found = form_->Find<Editable>(edit);
  return found ? found->Selection() : TextSelection{};
}

void Dialog::ReplaceSelection(Id edit, std::u16string_view text) {
  if (auto* found = form_->Find<Editable>(edit)) found->ReplaceSelection(text);
}

// A mixed box counts as not checked. Use GetCheckState where the third state matters.
bool Dialog::IsChecked(Id box) const { return GetCheckState(box) == CheckState::Checked; }

void Dialog::SetChecked(Id box, bool checked) {
  SetCheckState(box, checked ? CheckState::Checked : CheckState::Unchecked);
}

CheckState Dialog::GetCheckState(Id box) const {
  const auto* found = form_->Find<Clickable>(box);
  return found ? found->State() : CheckState::Unchecked;
}

void Dialog::SetCheckState(Id box, CheckState state) {
  if (auto* found = form_->Find<Clickable>(box)) found->SetState(state);
}

int Dialog::AddItem(Id list, std::u16string_view text, int data) {
  return AddItem(list, ListItem{.text = std::u16string(text), .data = data});
}

// The index is worked out from the count after adding: a list of 3 items grows to 4, and the
// result is 3. This holds only while Add puts the item last. An unknown list counts 0 items, so
// the result is then -1.
int Dialog::AddItem(Id list, ListItem item) {
  if (auto* found = form_->Change<ItemList>(list)) found->Add(std::move(item));
  return ItemCount(list) - 1;
}

void Dialog::SetItemText(Id list, int index, std::u16string_view text) {
  if (auto* found = form_->Change<ItemList>(list)) found->SetItemText(index, text);
}

void Dialog::ClearItems(Id list) {
  if (auto* found = form_->Change<ItemList>(list)) found->Clear();
}

int Dialog::ItemCount(Id list) const {
  const auto* found = form_->Find<ItemList>(list);
  return found ? found->count() : 0;
}

void Dialog::Select(Id list, int index) {
  if (auto* found = form_->Change<ItemList>(list)) found->Select(index);
}

int Dialog::Selection(Id list) const {
  const auto* found = form_->Find<ItemList>(list);
  return found ? found->selection() : kNoSelection;
}

// The item is copied, so the result stays usable after the list changes.
std::optional<ListItem> Dialog::SelectedItem(Id list) const {
  const auto* found = form_->Find<ItemList>(list);
  return found && found->selected() ? std::optional(*found->selected()) : std::nullopt;
}

// SetFocus accepts any control, so one that is not LabelEditable still takes the focus, and no
// edit begins.
void Dialog::EditItemLabel(Id list, int index, std::u16string_view text, int limit) {
  SetFocus(list);
  if (auto* found = form_->Find<LabelEditable>(list)) found->BeginLabelEdit(index, text, limit);
}

void Dialog::Invalidate(Id picture) {
  if (auto* found = form_->Find<Drawable>(picture)) found->Invalidate();
}

void Dialog::OnActivate(Id /*list*/) { screen_->PressLeftSoftKey(); }
void Dialog::OnHelp() { Frame::Get().Send(HelpEvent{}); }

}  // namespace qalt::platform
