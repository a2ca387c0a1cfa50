/*
 * Finds items by id in the trees of the two soft keys and edits them in place. The search goes
 * into an item's submenu before its next sibling, and through the left key's menu before the
 * right's, so the first match wins when ids repeat. Find also matches the two keys themselves,
 * while InsertBefore and Remove change a parent's list and so reach only items inside a menu.
 */
#include "platform/window/soft_keys.h"

#include <algorithm>

namespace qalt::platform {
namespace {

// The menu, at any depth, that lists the item.
MenuItem* FindParent(MenuItem& menu, Id id) {
  for (MenuItem& item : menu.items) {
    if (item.id == id) return &menu;
    if (MenuItem* parent = FindParent(item, id)) return parent;
  }
  return nullptr;
}

MenuItem* FindParent(SoftKeyBar& bar, Id id) {
  MenuItem* parent = FindParent(bar.left, id);
  return parent ? parent : FindParent(bar.right, id);
}

auto PositionIn(MenuItem& menu, Id id) { return std::ranges::find(menu.items, id, &MenuItem::id); }

}  // namespace

MenuItem* SoftKeyBar::Find(Id id) {
  if (left.id == id) return &left;
  if (right.id == id) return &right;
  MenuItem* parent = FindParent(*this, id);
  // PositionIn cannot miss here, since FindParent returns only a menu that lists the id itself.
  return parent ? &*PositionIn(*parent, id) : nullptr;
}

void SoftKeyBar::Enable(Id id, bool enabled) {
  if (MenuItem* item = Find(id)) item->enabled = enabled;
}

void SoftKeyBar::Check(Id id, bool checked) {
  if (MenuItem* item = Find(id)) item->checked = checked;
}

void SoftKeyBar::SetText(Id id, std::u16string_view text) {
  if (MenuItem* item = Find(id)) item->text = text;
}

void SoftKeyBar::InsertBefore(Id id, MenuItem item) {
  if (MenuItem* parent = FindParent(*this, id)) {
    parent->items.insert(PositionIn(*parent, id), std::move(item));
  }
}

void SoftKeyBar::Remove(Id id) {
  if (MenuItem* parent = FindParent(*this, id)) parent->items.erase(PositionIn(*parent, id));
}

}  // namespace qalt::platform
