/*
 * Gives the host's line edits a plain look and behaviour, and keeps pasted text to one line.
 * MakePlain installs a shared event filter that catches the paste keys and hands them to
 * PasteOneLine, which inserts through InsertOneLine. The other functions translate the input mode
 * and the selection between the program's types and the host's.
 */
#include "platform/window/internal/line_edit.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "platform/window/internal/qt_bridge.h"

namespace qalt::platform {
namespace {

// The host's paste keys reach every field through this, before the field itself.
class OneLinePaste final : public QObject {
 public:
  static OneLinePaste& Get() {
    static OneLinePaste filter;
    return filter;
  }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || event->type() != QEvent::KeyPress ||
        !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
      return false;
    }
    PasteOneLine(*edit);
    // Consumed, so the field does not also paste the text by itself.
    return true;
  }
};

}  // namespace

void MakePlain(QLineEdit& edit) {
  edit.setFrame(false);
  edit.setContextMenuPolicy(Qt::NoContextMenu);
  edit.setFocusPolicy(Qt::NoFocus);
  edit.setAcceptDrops(false);
  edit.installEventFilter(&OneLinePaste::Get());
}

void InsertOneLine(QLineEdit& edit, std::u16string_view text) {
  constexpr std::u16string_view kLineEnds = u"\r\n\t\v\f\u0085\u2028\u2029";
  // Text without a line end goes in whole, since substr accepts npos. From "one\r\ntwo" only "one"
  // is inserted.
  if (!edit.isReadOnly()) edit.insert(ToQt(text.substr(0, text.find_first_of(kLineEnds))));
}

void PasteOneLine(QLineEdit& edit) {
  const QString text = QGuiApplication::clipboard()->text();
  InsertOneLine(edit, text.toStdU16String());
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
  // Clamped from start upwards, so a reversed range becomes a mere cursor. In five characters, 3
  // to 9 selects 3 to 5, and 4 to 2 puts the cursor at 4.
  const int end = std::clamp(selection.end, start, length);
  edit.setCursorPosition(start);
  if (end > start) edit.setSelection(start, end - start);
}

}  // namespace qalt::platform
