// What the cell editor and the edits of dialogs do alike.
#pragma once

#include <string_view>

#include "platform/window/edit_control.h"

class QLineEdit;

namespace qalt::platform {

// Takes away the host's frame and context menu, and makes its pastes keep to one line.
void MakePlain(QLineEdit& edit);
// Puts in the text as far as its first line break or tab, which would end an entry that was typed.
void InsertOneLine(QLineEdit& edit, std::u16string_view text);
// The clipboard's text so.
void PasteOneLine(QLineEdit& edit);
void ApplyInputMode(QLineEdit& edit, InputMode mode);
TextSelection SelectionOf(const QLineEdit& edit);
// Positions outside the text stand for its ends.
void SelectText(QLineEdit& edit, TextSelection selection);

}  // namespace qalt::platform
