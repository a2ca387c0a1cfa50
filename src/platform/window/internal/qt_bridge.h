// Conversions between the layer's own types and Qt's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/window/keys.h"

class QColor;
class QKeyEvent;
class QPoint;
class QRect;
class QString;
class QWidget;

namespace qalt::platform {

QString ToQt(std::u16string_view text);
QColor ToQt(Color color);
QPoint ToQt(Point point);
QRect ToQt(const Rect& rect);
Point FromQt(QPoint point);
Rect FromQt(const QRect& rect);

// Nothing for a key that the program has no name for.
std::optional<KeyPress> ToKeyPress(const QKeyEvent& event);
// The key of that name, spelt as its enumerator is.
std::optional<Key> KeyNamed(std::u16string_view name);
// Lets the widget itself act on the key.
void SendKeyTo(QWidget& widget, const KeyPress& press);

}  // namespace qalt::platform
