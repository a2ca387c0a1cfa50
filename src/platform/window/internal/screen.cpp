#include "platform/window/internal/screen.h"

#include <QWidget>

#include "platform/window/internal/frame.h"
#include "platform/window/internal/loop.h"
#include "platform/window/internal/qt_bridge.h"

namespace qalt::platform {

Screen::Screen() : Canvas(&Frame::Get().widget()) {
  widget().setGeometry(ToQt(Frame::Get().ScreenArea()));
  widget().hide();
}

// With this reason, an edit that loses the focus keeps its selection.
void Screen::TakeFocus() { widget().setFocus(Qt::PopupFocusReason); }

void Screen::RunModal() {
  Frame::Get().Push(*this);
  loop::WaitFor(closed_);
  Frame::Get().Pop();
  closed_ = false;
}

bool Screen::IsOnTop() const { return Frame::Get().top() == this; }

}  // namespace qalt::platform
