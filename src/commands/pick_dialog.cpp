/*
 * Fills a list from Items, runs the dialog, and returns the item that was selected on OK.
 */
#include "commands/pick_dialog.h"

#include "app/application.h"
#include "resources/dialogs/insert.h"

namespace qalt {

std::optional<platform::ListItem> PickDialogProc::Pick() {
  const platform::TextSelection selection = App().editor.GetSelection();
  Run();
  if (App().editor.editing()) App().editor.SetSelection(selection);
  return picked_;
}

platform::Id PickDialogProc::list() const { return PickControl::List; }

void PickDialogProc::Load() {
  ClearItems(list());
  for (platform::ListItem& item : Items()) AddItem(list(), std::move(item));
  Select(list(), 0);
}

void PickDialogProc::OnOk() {
  // OK alone sets the result here, so closing the dialog in another way leaves it empty and Pick
  // returns nothing.
  picked_ = SelectedItem(list());
  End(platform::kOk);
}

}  // namespace qalt
