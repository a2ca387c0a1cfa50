/*
 * Routes the Qt events of a private widget to the virtual methods of the Canvas that owns it, so
 * that a derived class paints and reacts without being a QWidget. Positions arrive converted from
 * Qt's types, and presses and drags count only for the left button.
 */
#include "platform/window/internal/canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {

class Canvas::Widget final : public QWidget {
 public:
  Widget(QWidget* parent, Canvas& canvas) : QWidget(parent), canvas_(canvas) {}

 private:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    canvas_.Paint(painter);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) canvas_.OnPress(FromQt(event->pos()));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons().testFlag(Qt::LeftButton)) canvas_.OnDrag(FromQt(event->pos()));
  }
  void wheelEvent(QWheelEvent* event) override {
    // Qt's delta is positive when the wheel turns away from the user, hence the minus. A notch of
    // 120 gives one row height, and multiplying first keeps smaller touch pad steps from rounding
    // to 0.
    canvas_.OnScroll(-event->angleDelta().y() * theme::kRowHeight /
                     QWheelEvent::DefaultDeltasPerStep);
    event->ignore();
  }
  void inputMethodEvent(QInputMethodEvent* event) override { canvas_.OnInputMethod(*event); }
  void resizeEvent(QResizeEvent* /*event*/) override { canvas_.OnResize(); }
  // The screens move the focus themselves.
  bool focusNextPrevChild(bool /*next*/) override { return false; }

  Canvas& canvas_;
};

Canvas::Canvas(QWidget* parent) : widget_(std::make_unique<Widget>(parent, *this)) {}
Canvas::~Canvas() = default;

Rect Canvas::area() const { return FromQt(widget_->rect()); }
void Canvas::Refresh() { widget_->update(); }

}  // namespace qalt::platform
