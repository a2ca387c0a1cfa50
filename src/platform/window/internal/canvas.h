// A widget that paints itself, for classes whose headers cannot derive from Qt's.
#pragma once

#include <memory>

#include "platform/geometry.h"

class QInputMethodEvent;
class QPainter;
class QWidget;

namespace qalt::platform {

// What it does not paint stays transparent. Taps on it go no further.
class Canvas {
 public:
  // The parent must outlive it. Without one, it is a window.
  explicit Canvas(QWidget* parent);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas();

  QWidget& widget() const { return *widget_; }
  // Starts at (0, 0).
  Rect area() const;
  // Has it painted again, soon.
  void Refresh();

 protected:
  virtual void Paint(QPainter& painter) = 0;
  virtual void OnPress(Point /*point*/) {}
  // The pointer moves while pressed.
  virtual void OnDrag(Point /*point*/) {}
  // The wheel or touch pad asks to move the view down by so many pixels.
  virtual void OnScroll(int /*distance*/) {}
  virtual void OnInputMethod(const QInputMethodEvent& /*event*/) {}
  virtual void OnResize() {}

 private:
  class Widget;
  std::unique_ptr<QWidget> widget_;
};

}  // namespace qalt::platform
