/*
 * Wraps a Qt line edit so that a procedure sees taps and keys before the field acts on them.
 * CellField queues mouse presses and committed input method text for the event loop, and acts on
 * them only if the procedure lets them pass. Whether it has the keys is asked of the client screen
 * each time, and its border and mouse handling depend on the answer. EditControl owns the field,
 * and its own methods act on it directly without asking the procedure.
 */
#include "platform/window/edit_control.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include "platform/window/internal/client_screen.h"
#include "platform/window/internal/fonts.h"
#include "platform/window/internal/line_edit.h"
#include "platform/window/internal/loop.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {

class CellField final : public QLineEdit {
 public:
  CellField(ClientScreen& screen, EditControl::Procedure procedure)
      : QLineEdit(&screen.widget()), screen_(screen), procedure_(std::move(procedure)) {
    MakePlain(*this);
    setTextMargins(1, 0, 1, 0);
  }

  // The key handler given to the screen in TakeKeys holds a bare pointer to this field, so it must
  // be withdrawn before the field goes.
  ~CellField() override {
    if (HasKeys()) screen_.SetFocus(nullptr);
  }

  void TakeKeys() {
    screen_.SetFocus(this, [this](const KeyPress& press) {
      if (Passes(KeyEvent{press})) SendKeyTo(*this, press);
    });
  }

 private:
  bool HasKeys() const { return screen_.focused_field() == this; }

  // False also when the procedure has destroyed the field.
  bool Passes(const EditEvent& event) {
    // The procedure may destroy the field, and its own std::function with it, so a copy is run.
    // The pointer is tested after the call, when it has become null if the field is gone.
    const QPointer<CellField> alive(this);
    const EditControl::Procedure procedure = procedure_;
    return !procedure(event) && alive;
  }

  // The procedure is asked from the event loop, where it is safe for it to destroy the field.
  void mousePressEvent(QMouseEvent* event) override {
    // The position is copied because the event does not outlive this handler. The field may be
    // gone by the time the call runs, hence the QPointer.
    loop::QueueInput([field = QPointer<CellField>(this), point = event->pos()] {
      if (!field || !field->Passes(TapEvent{})) return;
      field->TakeKeys();
      field->setCursorPosition(field->cursorPositionAt(point));
    });
  }

  // Until a tap has passed and given the field the keys, double clicks and drags must not select
  // text in it.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (HasKeys()) QLineEdit::mouseDoubleClickEvent(event);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (HasKeys()) QLineEdit::mouseMoveEvent(event);
  }

  // Releasing the middle button would paste behind the procedure's back.
  void mouseReleaseEvent(QMouseEvent* /*event*/) override {}

  void inputMethodEvent(QInputMethodEvent* event) override {
    const QString committed = event->commitString();
    if (!committed.isEmpty()) {
      loop::QueueKey({.text = committed.toStdU16String()});
      // Takes out the text, which now comes back as a key, but keeps the range to be replaced, so
      // that the base class still deletes it. Without these arguments both numbers would become 0.
      event->setCommitString({}, event->replacementStart(), event->replacementLength());
    }
    QLineEdit::inputMethodEvent(event);
  }

  void paintEvent(QPaintEvent* event) override {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    const Color border = HasKeys() ? theme::kAccent : theme::kBorder;
    // Leaves a ring one pixel wide to paint: in a field of 100 by 20, the inner 98 by 18 stay
    // untouched.
    painter.setClipRegion(QRegion(rect()).subtracted(rect().adjusted(1, 1, -1, -1)));
    painter.fillRect(rect(), ToQt(border));
  }

  ClientScreen& screen_;
  EditControl::Procedure procedure_;
};

EditControl::EditControl(MainWindow& window, const Rect& rect, Procedure procedure)
    : field_(std::make_unique<CellField>(*window.screen_, std::move(procedure))) {
  Move(rect);
  field_->show();
}

// Defined here because unique_ptr needs the complete CellField to delete it.
EditControl::~EditControl() = default;

// The field is moved away and not hidden, since Qt takes the focus from a widget that is hidden.
void EditControl::Move(const Rect& rect) {
  constexpr Rect kOutOfSight{-2, -2, -1, -1};
  field_->setGeometry(ToQt(IsRectEmpty(rect) ? kOutOfSight : rect));
}

void EditControl::SetFont(const LogFont& font) { field_->setFont(HostFont::For(font)->font()); }
void EditControl::SetFocus() { field_->TakeKeys(); }
void EditControl::SetInputMode(InputMode mode) { ApplyInputMode(*field_, mode); }

InputMode EditControl::input_mode() const {
  return field_->inputMethodHints().testFlag(Qt::ImhPreferNumbers) ? InputMode::Numbers
                                                                   : InputMode::Text;
}

void EditControl::SetLimit(int length) { field_->setMaxLength(length); }
std::u16string EditControl::Text() const { return field_->text().toStdU16String(); }

void EditControl::SetText(std::u16string_view text) {
  // Qt puts the caret at the end and clears the undo history, so Undo cannot reach back past this
  // call.
  field_->setText(ToQt(text));
  // A text that is only on show is read from its start.
  if (ClientScreen::Get().focused_field() != field_.get()) field_->setCursorPosition(0);
}

TextSelection EditControl::Selection() const { return SelectionOf(*field_); }
void EditControl::SetSelection(TextSelection selection) { SelectText(*field_, selection); }
void EditControl::SelectAll() { field_->selectAll(); }
void EditControl::ReplaceSelection(std::u16string_view text) { InsertOneLine(*field_, text); }
void EditControl::SendKey(const KeyPress& press) { SendKeyTo(*field_, press); }
void EditControl::Cut() { field_->cut(); }
void EditControl::Copy() { field_->copy(); }
void EditControl::Paste() { PasteOneLine(*field_); }
void EditControl::Undo() { field_->undo(); }

}  // namespace qalt::platform
