/*
 * Feeds made-up input to the program and reads back what it shows. Keys, taps, commands and
 * requests are only queued here and run later from the loop, while describing, painting and
 * grabbing happen at once, so the queue must be worked off before they show the effect of input.
 * Queued actions look up the frame and its top window when they run, not when they are queued.
 */
#include "platform/window/automation.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/host_path.h"
#include "platform/window/internal/client_screen.h"
#include "platform/window/internal/frame.h"
#include "platform/window/internal/loop.h"
#include "platform/window/internal/qt_bridge.h"

namespace qalt::platform::automation {
namespace {

// In code units.
size_t FirstCharacterLength(std::u16string_view text) {
  // A surrogate pair counts 2, and a high surrogate alone at the end 1. Empty text gives 1 as
  // well, which makes ParseKey turn down an empty name.
  return text.size() > 1 && QChar::isHighSurrogate(text.front()) ? 2 : 1;
}

bool TakePrefix(std::u16string_view& text, std::u16string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

void SendMouse(QEvent::Type type, Point point) {
  QWindow* window = Frame::Get().widget().windowHandle();
  // Qt counts the button as held in a press, but no longer in its release.
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent event(type, ToQt(point), window->mapToGlobal(ToQt(point)), Qt::LeftButton, held, {});
  QCoreApplication::sendEvent(window, &event);
}

}  // namespace

std::optional<KeyPress> ParseKey(std::u16string_view name) {
  KeyPress press;
  for (;;) {
    // The prefixes may come in any order. "Shift++" leaves "+", which is read as a character.
    if (TakePrefix(name, u"Shift+")) {
      press.shift = true;
    } else if (TakePrefix(name, u"Ctrl+")) {
      press.control = true;
    } else if (TakePrefix(name, u"Alt+")) {
      press.alt = true;
    } else {
      break;
    }
  }
  if (const std::optional<Key> key = KeyNamed(name)) {
    press.key = *key;
  } else if (name == u"Space") {
    press.text = u' ';
  } else if (name.size() == FirstCharacterLength(name)) {
    const QString text = ToQt(name);
    // Control wins over shift: "Ctrl+Shift+A" gives "a" with both flags set, "Shift+a" gives "A".
    press.text = (press.control ? text.toLower()
                  : press.shift ? text.toUpper()
                                : text)
                     .toStdU16String();
  } else {
    return std::nullopt;
  }
  return press;
}

void PressKey(const KeyPress& press) { loop::QueueKey(press); }

void TypeText(std::u16string_view text) {
  while (!text.empty()) {
    const size_t length = FirstCharacterLength(text);
    loop::QueueKey({.text = std::u16string(text.substr(0, length))});
    text.remove_prefix(length);
  }
}

void SendCommand(Id id) {
  loop::QueueInput([id] { Frame::Get().top()->HandleCommand(id); });
}

void Tap(Point point) {
  loop::QueueTap([point] { SendMouse(QEvent::MouseButtonPress, point); });
  // A piece of input of its own, so the loop can act on the press before the release.
  loop::QueueInput([point] { SendMouse(QEvent::MouseButtonRelease, point); });
}

void Resize(Size size) {
  loop::QueueInput([size] { Frame::Get().widget().resize(size.width, size.height); });
}

void RequestClose() {
  loop::QueueTap([] { Frame::Get().top()->HandleClose(); });
}

void RequestOpen(std::u16string_view path) {
  // The path is worked out at the call, since the view may be gone when the loop gets to it.
  loop::QueueForMainWindow([path = FullPath(path)] { Frame::Get().Send(OpenFileEvent{path}); });
}

WindowDescription DescribeTopWindow() { return Frame::Get().Describe(); }

void FinishPainting() {
  // One paint may leave a little for a second.
  if (Frame::Get().Settle()) Frame::Get().Settle();
  // Hands out the update requests that Qt has posted, for all receivers, instead of leaving them
  // to the event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

Pixels GrabClientArea() {
  FinishPainting();
  const Surface& surface = ClientScreen::Get().surface();
  const QImage& image = surface.image();
  Pixels pixels{.size = {image.width(), image.height()}, .scale = surface.scale()};
  pixels.colors.reserve(static_cast<size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    // Goes by scan line because rows may be padded, and reads 32 bits per pixel, which the
    // surface's image must have.
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (const QRgb rgb : std::span(line, image.width())) {
      pixels.colors.push_back({static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                               static_cast<uint8_t>(qBlue(rgb))});
    }
  }
  return pixels;
}

bool SaveScreenshot(std::u16string_view path) {
  FinishPainting();
  return Frame::Get().widget().grab().save(QFile::decodeName(HostPath(path).c_str()), "PNG");
}

}  // namespace qalt::platform::automation
