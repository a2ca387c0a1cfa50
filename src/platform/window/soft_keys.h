// The two soft keys and their menus, as data.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/window/id.h"

namespace qalt::platform {

// A command, or a submenu when it has items. One with no text is a separator: `{}`.
struct MenuItem {
  std::u16string text;
  Id id;
  std::vector<MenuItem> items;
  bool enabled = true;
  bool checked = false;
};

// A key sends its command, or opens its menu when it has items:
//
//   SoftKeyBar{.left = {u"Done", kOk},
//              .right = {u"Menu", Command::Menu, {{u"Add", Command::Add}, {}, {u"More", {},
//              {...}}}}}
//
// The members find an item at any depth, and do nothing when there is none.
struct SoftKeyBar {
  MenuItem left;
  MenuItem right;

  // Null when there is no such item. Valid until items are inserted or removed.
  MenuItem* Find(Id id);
  void Enable(Id id, bool enabled);
  void Check(Id id, bool checked);
  void SetText(Id id, std::u16string_view text);
  void InsertBefore(Id id, MenuItem item);
  void Remove(Id id);
};

}  // namespace qalt::platform
