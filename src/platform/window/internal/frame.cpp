/*
 * Runs the host window: it draws the title bar and the soft keys, and keeps a stack of screens
 * between them. Host input is caught by a filter on the native window and put into the loop's
 * queues, and HandleKey offers a key to the top screen before the frame acts on it. Title and soft
 * keys are looked up in the stack whenever they are needed, so each Push and Pop refreshes the
 * bars. Calls that use the top screen need a stack that is not empty.
 */
#include "platform/window/internal/frame.h"

#include <QCloseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/window/event_loop.h"
#include "platform/window/internal/loop.h"
#include "platform/window/internal/menu.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

constexpr QSize kLeastSize(120, 120);

// Set by the constructor and cleared by the destructor; Get may be called only in between.
Frame* current_frame = nullptr;

// Sees the host's input before any widget does.
class InputFilter final : public QObject {
  bool eventFilter(QObject* /*window*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        // A key that ToKeyPress gives no value for is consumed all the same.
        if (auto press = ToKeyPress(*static_cast<QKeyEvent*>(event))) loop::QueueKey(*press);
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (loop::IsPolling()) loop::QueueTap([] {});
        return loop::IsPolling();
      case QEvent::Close:
        // Ignored, so the host leaves the window open. Whichever screen is on top when the queued
        // call runs handles the request.
        event->ignore();
        loop::QueueTap([] { Frame::Get().top()->HandleClose(); });
        return true;
      case QEvent::FocusIn:
        loop::QueueForMainWindow([] { Frame::Get().Send(ActivateEvent{}); });
        return false;
      default: return false;
    }
  }
};

}  // namespace

Frame& Frame::Get() { return *current_frame; }
bool Frame::Exists() { return current_frame != nullptr; }

Frame::Frame(MainWindow::Procedure procedure)
    : Canvas(nullptr),
      procedure_(std::move(procedure)),
      input_filter_(std::make_unique<InputFilter>()) {
  current_frame = this;
  const Size size = ScreenSize();
  widget().setMinimumSize(kLeastSize);
  widget().resize(size.width, size.height);
  widget().setFont(theme::Font());
}

Frame::~Frame() { current_frame = nullptr; }

void Frame::Show() {
  widget().show();
  // Only after show(), because windowHandle() is null until the native window exists.
  widget().windowHandle()->installEventFilter(input_filter_.get());
  // Without a window manager, nobody else would give it the keys.
  widget().activateWindow();
}

void Frame::BringToFront() {
  // Clears just the minimized flag, so a maximized window stays maximized.
  widget().setWindowState(widget().windowState() & ~Qt::WindowMinimized);
  widget().raise();
  widget().activateWindow();
}

Rect Frame::ScreenArea() const { return DeflateRect(area(), 0, theme::kBarHeight); }

// Keeps only the address, so the screen must stay alive until it is popped.
void Frame::Push(Screen& screen) {
  screens_.push_back(&screen);
  screen.widget().setGeometry(ToQt(ScreenArea()));
  screen.widget().raise();
  screen.widget().show();
  OnTopChanged();
}

// Needs another screen beneath the closing one, since OnTopChanged uses the new top at once.
void Frame::Pop() {
  Screen& closing = *screens_.back();
  screens_.pop_back();
  OnTopChanged();
  closing.widget().hide();
}

void Frame::OnTopChanged() {
  top()->TakeFocus();
  RefreshBars();
  RefreshCursor();
}

bool Frame::Settle() {
  bool worked = false;
  // By index, because a paint may open a box.
  for (size_t i = screens_.size(); i-- > 0;) {
    worked |= screens_[i]->Settle();
    // What lies below an opaque screen cannot be seen, and waits until it is uncovered.
    if (screens_[i]->IsOpaque()) break;
  }
  return worked;
}

void Frame::RefreshBars() {
  // The title and the soft keys come from the screens, so there is nothing to show without one.
  if (screens_.empty()) return;
  widget().setWindowTitle(ToQt(Title()));
  widget().update(ToQt(TitleBar()));
  widget().update(ToQt(UnionRects(SoftKeyArea(Key::SoftLeft), SoftKeyArea(Key::SoftRight))));
}

void Frame::AddWaiters(int count) {
  waiters_ = std::max(0, waiters_ + count);
  RefreshCursor();
}

void Frame::RefreshCursor() {
  // With a second screen open the cursor is the normal one. The count is kept, so the wait cursor
  // returns when that screen is popped.
  if (waiters_ > 0 && screens_.size() == 1) {
    widget().setCursor(Qt::WaitCursor);
  } else {
    widget().unsetCursor();
  }
}

void Frame::HandleKey(const KeyPress& press) {
  if (top()->HandleKey(press)) return;
  if (press.key == Key::SoftLeft || press.key == Key::SoftRight) PressSoftKey(press.key);
  if (press.key == Key::Help) Send(HelpEvent{});
}

void Frame::PressSoftKey(Key key) {
  const MenuItem& item = key == Key::SoftLeft ? SoftKeys().left : SoftKeys().right;
  if (item.text.empty() || !item.enabled) return;
  // Comes before the menu runs, so that the top screen can prepare the items.
  if (!item.items.empty()) top()->PrepareMenus();
  const std::optional<Id> command = item.items.empty() ? item.id : RunSoftKeyMenu(item.items, key);
  // Goes to the top screen, even when the soft keys belong to one beneath it.
  if (command) top()->HandleCommand(*command);
}

automation::WindowDescription Frame::Describe() {
  top()->PrepareMenus();
  automation::WindowDescription description;
  for (Screen* screen : screens_) screen->Describe(description);
  description.soft_keys = SoftKeys();
  return description;
}

std::u16string Frame::Title() const {
  std::u16string title;
  // From bottom to top, so the highest screen with a title wins, and one without leaves the title
  // from below.
  for (const Screen* screen : screens_) title = screen->Title().value_or(title);
  return title;
}

SoftKeyBar& Frame::SoftKeys() const {
  // Searches from the top down. At least one screen on the stack must have soft keys.
  return *(*std::find_if(screens_.rbegin(), screens_.rend(), [](Screen* screen) {
            return screen->SoftKeys() != nullptr;
          }))->SoftKeys();
}

Rect Frame::TitleBar() const { return {0, 0, area().right, theme::kBarHeight}; }

Rect Frame::SoftKeyArea(Key key) const {
  // An odd width leaves no gap: 241 splits into 0 to 120 and 120 to 241.
  const int middle = area().right / 2;
  return {key == Key::SoftLeft ? 0 : middle, ScreenArea().bottom,
          key == Key::SoftLeft ? middle : area().right, area().bottom};
}

void Frame::Paint(QPainter& painter) {
  if (screens_.empty()) return;
  painter.fillRect(ToQt(TitleBar()), ToQt(theme::kAccent));
  theme::DrawLine(painter, DeflateRect(TitleBar(), theme::kMargin, 0), Title(), kWhite,
                  theme::Align::Left, theme::Weight::Bold);

  for (const Key key : {Key::SoftLeft, Key::SoftRight}) {
    const MenuItem& item = key == Key::SoftLeft ? SoftKeys().left : SoftKeys().right;
    painter.fillRect(ToQt(SoftKeyArea(key)), ToQt(theme::kSoftKeyBar));
    theme::DrawLine(painter, DeflateRect(SoftKeyArea(key), theme::kGap, 0), item.text,
                    item.enabled ? kWhite : theme::kDisabledText, theme::Align::Center,
                    theme::Weight::Bold);
  }
  const Rect right = DeflateRect(SoftKeyArea(Key::SoftRight), 0, theme::kGap);
  // Drawn last, or the fill of the right half would cover it.
  painter.fillRect(right.left, right.top, 1, RectHeight(right), ToQt(theme::kSecondaryText));
}

void Frame::OnPress(Point point) {
  for (const Key key : {Key::SoftLeft, Key::SoftRight}) {
    // Uses the same queue as the keyboard, so a tap on a bar acts like the key.
    if (PointInRect(SoftKeyArea(key), point)) loop::QueueKey({.key = key});
  }
}

void Frame::OnResize() {
  for (Screen* screen : screens_) screen->widget().setGeometry(ToQt(ScreenArea()));
}

}  // namespace qalt::platform
