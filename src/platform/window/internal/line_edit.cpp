#include "platform/window/internal/line_edit.h"

#include <QLineEdit>
#include <algorithm>

namespace qalt::platform {

void MakePlain(QLineEdit& edit) {
  edit.setFrame(false);
  edit.setContextMenuPolicy(Qt::NoContextMenu);
  edit.setFocusPolicy(Qt::NoFocus);
  edit.setAcceptDrops(false);
}

void ApplyInputMode(QLineEdit& edit, InputMode mode) {
  edit.setInputMethodHints(
      edit.inputMethodHints().setFlag(Qt::ImhPreferNumbers, mode == InputMode::Numbers));
}

TextSelection SelectionOf(const QLineEdit& edit) {
  if (edit.hasSelectedText()) return {edit.selectionStart(), edit.selectionEnd()};
  return {edit.cursorPosition(), edit.cursorPosition()};
}

void SelectText(QLineEdit& edit, TextSelection selection) {
  const int length = static_cast<int>(edit.text().size());
  const int start = std::clamp(selection.start, 0, length);
  const int end = std::clamp(selection.end, start, length);
  edit.setCursorPosition(start);
  if (end > start) edit.setSelection(start, end - start);
}

}  // namespace qalt::platform
