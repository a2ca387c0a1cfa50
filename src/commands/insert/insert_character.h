// Punctuation for a keypad, which has no keys for it.
#pragma once

#include <optional>

#include "platform/window/dialog.h"

namespace qalt {

std::optional<char16_t> ChooseSpecialCharacter();
void InsertCharIntoEditor(char16_t character);
void InsertCharCommand();

// Carries out "Insert Char..." or "Delete" for the dialog's focused edit. False for any other id.
bool HandleTextMenuCommand(platform::Dialog& dialog, platform::Id id);

}  // namespace qalt
