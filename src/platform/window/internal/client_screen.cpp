/*
 * Keeps the program's drawing in an off-screen surface, so that showing the widget needs no call
 * into the program. Invalidate and Scroll gather the stale part in one rectangle. Settle takes
 * that rectangle, sends it to the program as a paint event and then has the widget updated, and
 * Paint copies the surface and lays the tip over it. Keys go to the focused field's handler if
 * there is one, and otherwise, like commands, to the program through Frame.
 */
#include "platform/window/internal/client_screen.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QWidget>
#include <QtMath>
#include <climits>
#include <utility>

#include "platform/window/internal/fonts.h"
#include "platform/window/internal/frame.h"
#include "platform/window/internal/loop.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

constexpr int kTipPadding = 3;
constexpr int kTipTextFlags = Qt::AlignHCenter | Qt::TextWordWrap;
constexpr Color kTipColor{255, 252, 222};

}  // namespace

ClientScreen& ClientScreen::Get() {
  // The cast is unchecked: the frame's first screen has to be the ClientScreen.
  return static_cast<ClientScreen&>(*Frame::Get().screens().front());
}

ClientScreen::ClientScreen() {
  widget().setAttribute(Qt::WA_InputMethodEnabled);
  surface_.FitTo(widget());
  invalid_ = area();
}

ClientScreen::~ClientScreen() = default;

void ClientScreen::Invalidate(const Rect& rect) {
  // One bounding rectangle holds everything, so two small areas in opposite corners cause a
  // repaint of all that lies between them.
  invalid_ = UnionRects(invalid_, IntersectRects(rect, area()));
}

bool ClientScreen::HasInvalidArea() const {
  return !IsRectEmpty(invalid_) || !surface_.Fits(widget());
}

bool ClientScreen::Settle() {
  // A paint or resize handler may lead back here. The flag turns such a nested call away, so that
  // invalid_ and the surface are not reused halfway through.
  if (painting_ || !HasInvalidArea()) return false;
  painting_ = true;
  if (!surface_.Fits(widget())) {
    surface_.FitTo(widget());
    // The surface has its new size before the program hears of it. The whole area is marked
    // afterwards, which covers whatever the handler invalidated itself.
    Frame::Get().Send(ResizeEvent{});
    invalid_ = area();
  }
  // Emptied before the paint event, so that what the program invalidates while painting is kept
  // for the next Settle.
  const Rect invalid = std::exchange(invalid_, {});
  DeviceContext dc(surface_, invalid);
  Frame::Get().Send(PaintEvent{dc, invalid});
  widget().update(ToQt(invalid));
  painting_ = false;
  return true;
}

void ClientScreen::Scroll(const Rect& rect, int dx, int dy) {
  const Rect view = IntersectRects(rect, surface_.bounds());
  const Rect target = IntersectRects(OffsetRect(view, dx, dy), view);
  // Stale pixels inside the view would be moved to a place that invalid_ does not cover, so the
  // whole view is repainted instead.
  if (IsRectEmpty(target) || RectsOverlap(invalid_, view)) {
    Invalidate(view);
    return;
  }
  surface_.Move(OffsetRect(target, -dx, -dy), dx, dy);
  // Moving a 100 by 100 view by dy = -10 keeps rows 0 to 90 and invalidates rows 90 to 100. A
  // diagonal move uncovers an L shape, whose bounding box is the whole view.
  Invalidate(FromQt(QRegion(ToQt(view)).subtracted(ToQt(target)).boundingRect()));
  widget().update(ToQt(view));
}

Size ClientScreen::TipSize(std::u16string_view text, const LogFont& font, int max_width) {
  // The huge height leaves the width as the only bound for wrapping. Paint uses the same flags,
  // padding and removal of carriage returns, and must go on doing so for the text to fit.
  const QRectF box = QFontMetricsF(HostFont::For(font)->font())
                         .boundingRect(QRectF(0, 0, max_width - 2 * kTipPadding, SHRT_MAX),
                                       kTipTextFlags, ToQt(text).remove(u'\r'));
  return {std::min(max_width, qCeil(box.width()) + 2 * kTipPadding),
          qCeil(box.height()) + 2 * kTipPadding};
}

void ClientScreen::ShowTip(std::u16string_view text, const LogFont& font, const Rect& rect) {
  // Has the old tip's rectangle repainted too, which may lie elsewhere.
  HideTip();
  tip_ = Tip{std::u16string(text), font, rect};
  widget().update(ToQt(rect));
}

void ClientScreen::HideTip() {
  if (tip_) widget().update(ToQt(tip_->rect));
  tip_.reset();
}

void ClientScreen::Paint(QPainter& painter) {
  surface_.Show(painter);
  if (!tip_) return;
  theme::DrawPanel(painter, tip_->rect, kTipColor, theme::kSecondaryText);
  painter.setFont(HostFont::For(tip_->font)->font());
  painter.setPen(ToQt(theme::kText));
  painter.drawText(ToQt(DeflateRect(tip_->rect, kTipPadding, kTipPadding)), kTipTextFlags,
                   ToQt(tip_->text).remove(u'\r'));
}

void ClientScreen::SetFocus(QWidget* field, std::function<void(const KeyPress&)> handle_key) {
  focused_field_ = field;
  handle_field_key_ = std::move(handle_key);
  // Under another screen the choice is only stored, for TakeFocus to apply when it is called.
  if (IsOnTop()) TakeFocus();
}

void ClientScreen::TakeFocus() {
  (focused_field_ ? *focused_field_ : widget()).setFocus(Qt::PopupFocusReason);
}

bool ClientScreen::HandleKey(const KeyPress& press) {
  if (press.key == Key::SoftLeft || press.key == Key::SoftRight || press.key == Key::Help) {
    return false;
  }
  // A copy, because the key may well move the focus.
  if (const auto handle_key = handle_field_key_) {
    handle_key(press);
  } else {
    Frame::Get().Send(KeyEvent{press});
  }
  return true;
}

void ClientScreen::PrepareMenus() { Frame::Get().Send(MenuEvent{}); }
void ClientScreen::HandleCommand(Id id) { Frame::Get().Send(CommandEvent{id}); }
void ClientScreen::HandleClose() { Frame::Get().Send(CloseEvent{}); }

void ClientScreen::OnInputMethod(const QInputMethodEvent& event) {
  if (!event.commitString().isEmpty()) {
    loop::QueueKey({.text = event.commitString().toStdU16String()});
  } else if (!event.preeditString().isEmpty()) {
    // The event does not outlive this call, so its text and attributes are copied. The field is
    // looked up after CompositionEvent, because the program may move the focus in response to it.
    loop::QueueInput([text = event.preeditString(), attributes = event.attributes()] {
      Frame::Get().Send(CompositionEvent{});
      QInputMethodEvent preedit(text, attributes);
      if (QWidget* field = Get().focused_field()) QCoreApplication::sendEvent(field, &preedit);
    });
  }
}

void ClientScreen::Describe(automation::WindowDescription& description) {
  description = {.caption = title_};
  if (!tip_) return;
  description.tip = tip_->text;
  description.tip_rect = tip_->rect;
}

}  // namespace qalt::platform
