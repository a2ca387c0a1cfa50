/*
 * Holds what the kinds of dialog controls share: default heights, the focus flag, the items with
 * their selection, and the choice of a maker by kind. ItemList changes its data first and then
 * calls OnItemsChanged or OnSelected, so overrides see the new items.
 */
#include "platform/window/internal/controls/control.h"

#include <QWidget>
#include <climits>

#include "platform/window/internal/theme.h"

namespace qalt::platform {

int Control::HeightFor(int /*width*/) const {
  constexpr int kLeastRows = 3;
  return Stretches(kind()) ? kLeastRows * theme::kRowHeight : theme::kRowHeight;
}

void Control::SetFocused(bool focused) {
  focused_ = focused;
  OnFocusChange();
  Widget().update();
}

void Editable::SelectWholeText() { SetSelection({0, INT_MAX}); }

void ItemList::Add(ListItem item) {
  items_.push_back(std::move(item));
  OnItemsChanged();
}

void ItemList::SetItemText(int index, std::u16string_view text) {
  if (!Has(index)) return;
  items_[index].text = text;
  OnItemsChanged();
}

void ItemList::Clear() {
  items_.clear();
  // The old index is still set during this call, but selected() checks it against the emptied list
  // and gives null.
  OnItemsChanged();
  Select(kNoSelection);
}

void ItemList::Select(int index) {
  selection_ = Has(index) ? index : kNoSelection;
  OnSelected();
}

std::unique_ptr<Control> MakeControl(const ControlSite& site) {
  const ControlKind kind = site.layout.kind;
  if (IsStaticText(kind)) return MakeStaticText(site);
  if (IsButton(kind)) return MakeButton(site);
  if (kind == ControlKind::Picture) return MakePicture(site);
  if (kind == ControlKind::Spinner) return MakeSpinner(site);
  if (kind == ControlKind::List) return MakeList(site);
  return MakeEdit(site);
}

std::u16string WithoutMnemonic(std::u16string_view text) {
  std::u16string shown(text);
  const size_t mark = shown.find(u'&');
  // Only the first "&" is looked at: "&Open" becomes "Open", while "Black & white" and a final "&"
  // stay as they are.
  if (mark != std::u16string::npos && mark + 1 < shown.size() && shown[mark + 1] != u' ') {
    shown.erase(mark, 1);
  }
  return shown;
}

}  // namespace qalt::platform
