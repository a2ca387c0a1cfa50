// Pop-up menus inside the window.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/window/dialog.h"

class QWidget;

namespace qalt::platform {

// Opens the menu above its soft key, and returns the command that the user chose.
std::optional<Id> RunSoftKeyMenu(std::vector<MenuItem> items, Key soft_key);

// Offers the items at a field, and returns the index of the one that the user chose.
std::optional<int> RunChoiceMenu(std::span<const ListItem> items, int selection,
                                 const QWidget& field);

}  // namespace qalt::platform
