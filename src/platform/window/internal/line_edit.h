// What the cell editor and the edits of dialogs do alike.
#pragma once

#include "platform/window/edit_control.h"

class QLineEdit;

namespace qalt::platform {

// Takes away the host's frame and context menu.
void MakePlain(QLineEdit& edit);
void ApplyInputMode(QLineEdit& edit, InputMode mode);
TextSelection SelectionOf(const QLineEdit& edit);
// Positions outside the text stand for its ends.
void SelectText(QLineEdit& edit, TextSelection selection);

}  // namespace qalt::platform
