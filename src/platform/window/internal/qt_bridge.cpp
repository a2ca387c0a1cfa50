/*
 * Translates geometry, colours, text and keys between the layer's types and Qt's. Both directions
 * of key translation and the lookup by name search one table, kKeys, where several host keys and
 * names may share a key. Because a search stops at the first match, the order of the rows decides
 * which host key is sent to a widget.
 */
#include "platform/window/internal/qt_bridge.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace qalt::platform {
namespace {

// The name stays empty for further host keys that need none of their own.
struct KeyRow {
  Key key;
  Qt::Key host;
  std::u16string_view name;
};

// A key's first row is the one that widgets are sent.
constexpr KeyRow kKeys[] = {
    {Key::Up, Qt::Key_Up, u"Up"},
    {Key::Down, Qt::Key_Down, u"Down"},
    {Key::Left, Qt::Key_Left, u"Left"},
    {Key::Right, Qt::Key_Right, u"Right"},
    {Key::Enter, Qt::Key_Return, u"Enter"},
    {Key::Enter, Qt::Key_Enter},
    {Key::Enter, Qt::Key_Select},
    {Key::Back, Qt::Key_Backspace, u"Back"},
    {Key::Back, Qt::Key_Back, u"Backspace"},
    {Key::Escape, Qt::Key_Escape, u"Escape"},
    {Key::Tab, Qt::Key_Tab, u"Tab"},
    {Key::Tab, Qt::Key_Backtab},
    {Key::SoftLeft, Qt::Key_Context1, u"SoftLeft"},
    {Key::SoftLeft, Qt::Key_F3, u"F3"},
    {Key::SoftRight, Qt::Key_Context2, u"SoftRight"},
    {Key::SoftRight, Qt::Key_F4, u"F4"},
    {Key::SoftRight, Qt::Key_Menu, u"Menu"},
    {Key::Help, Qt::Key_Help, u"Help"},
    {Key::Help, Qt::Key_F1, u"F1"},
    {Key::Home, Qt::Key_Home, u"Home"},
    {Key::End, Qt::Key_End, u"End"},
    {Key::PageUp, Qt::Key_PageUp, u"PageUp"},
    {Key::PageDown, Qt::Key_PageDown, u"PageDown"},
    {Key::Insert, Qt::Key_Insert, u"Insert"},
    {Key::Delete, Qt::Key_Delete, u"Delete"},
    {Key::F2, Qt::Key_F2, u"F2"},
    {Key::F5, Qt::Key_F5, u"F5"},
    {Key::F6, Qt::Key_F6, u"F6"},
    {Key::F7, Qt::Key_F7, u"F7"},
    {Key::F8, Qt::Key_F8, u"F8"},
    {Key::F9, Qt::Key_F9, u"F9"},
    {Key::F10, Qt::Key_F10, u"F10"},
    {Key::F11, Qt::Key_F11, u"F11"},
    {Key::F12, Qt::Key_F12, u"F12"},
};

template <typename Field>
const KeyRow* FindKey(Field KeyRow::*field, Field value) {
  const KeyRow* row = std::ranges::find(kKeys, value, field);
  return row == std::end(kKeys) ? nullptr : row;
}

}  // namespace

// Copies the characters, so the result may outlive the view.
QString ToQt(std::u16string_view text) { return QStringView(text).toString(); }
QColor ToQt(Color color) { return {color.red, color.green, color.blue}; }
QPoint ToQt(Point point) { return {point.x, point.y}; }

QRect ToQt(const Rect& rect) {
  // A rectangle with crossed sides becomes an empty one instead of getting a negative size.
  return {rect.left, rect.top, std::max(0, RectWidth(rect)), std::max(0, RectHeight(rect))};
}

Point FromQt(QPoint point) { return {point.x(), point.y()}; }

Rect FromQt(const QRect& rect) {
  // Adds the size, because QRect's own right() and bottom() are one less than the exclusive sides
  // used here: x 10 and width 20 give 30, not 29.
  return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

// The table goes first, so that Enter or Tab is not taken for text.
std::optional<KeyPress> ToKeyPress(const QKeyEvent& event) {
  KeyPress press{.shift = event.modifiers().testFlag(Qt::ShiftModifier),
                 .control = event.modifiers().testFlag(Qt::ControlModifier),
                 .alt = event.modifiers().testFlag(Qt::AltModifier)};
  if (const KeyRow* row = FindKey(&KeyRow::host, static_cast<Qt::Key>(event.key()))) {
    press.key = row->key;
  } else if (press.control && event.key() >= Qt::Key_Space && event.key() <= Qt::Key_AsciiTilde) {
    // With Control held, the event's text may be a control character, so the text comes from the
    // key code: Ctrl+C has the code of a capital C and gives "c".
    press.text = QChar(event.key()).toLower().unicode();
  } else if (!event.text().isEmpty() && event.text()[0].category() != QChar::Other_Control) {
    press.text = event.text().toStdU16String();
  } else {
    return std::nullopt;
  }
  return press;
}

std::optional<Key> KeyNamed(std::u16string_view name) {
  // An empty name would match the first row without one.
  const KeyRow* row = name.empty() ? nullptr : FindKey(&KeyRow::name, name);
  return row ? std::optional(row->key) : std::nullopt;
}

void SendKeyTo(QWidget& widget, const KeyPress& press) {
  Qt::KeyboardModifiers modifiers;
  modifiers.setFlag(Qt::ShiftModifier, press.shift)
      .setFlag(Qt::ControlModifier, press.control)
      .setFlag(Qt::AltModifier, press.alt);
  int key = Qt::Key_unknown;
  if (const KeyRow* row = FindKey(&KeyRow::key, press.key)) {
    key = row->host;
  } else if (!press.text.empty()) {
    // Qt's codes for letters are those of the capitals, so "a" is sent with the code of "A".
    key = QChar(press.text.front()).toUpper().unicode();
  }
  QKeyEvent event(QEvent::KeyPress, key, modifiers, press.Types() ? ToQt(press.text) : QString());
  // Delivered before the call returns, so the event can live on the stack.
  QCoreApplication::sendEvent(&widget, &event);
}

}  // namespace qalt::platform
