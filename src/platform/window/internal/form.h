// The controls of one dialog or page: their layout, their focus and their scrolling.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/automation.h"
#include "platform/window/internal/canvas.h"
#include "platform/window/internal/controls/control.h"

class QObject;

namespace qalt::platform {

class Form final : public Canvas {
 public:
  Form(const DialogTemplate& layout, QWidget& parent, ControlListener& listener);
  ~Form() override;

  // The control, as one of the things that it can be. Null when there is none, or it is not that.
  template <typename Role = Control>
  Role* Find(Id id) const {
    return dynamic_cast<Role*>(FindControl(id));
  }
  // As Find, for a change that may bear on the layout or the focus.
  template <typename Role = Control>
  Role* Change(Id id) {
    is_stale_ = true;
    return Find<Role>(id);
  }

  Control* focus() const { return focus_; }
  void SetFocus(Control* control);
  // Moves the focus, or past the last control scrolls. False when there is no further to go.
  bool Advance(int direction);
  // Puts the focus on the first control in that direction. False when none can take it.
  bool Enter(int direction);
  // The focus is marked only while the form is active, and not, say, its sheet's tabs.
  void SetActive(bool active);
  bool active() const { return active_; }

  // The height that the controls need at that width.
  int HeightFor(int width);
  bool Settle();
  std::vector<automation::ControlDescription> Describe() const;

  std::u16string caption;
  SoftKeyBar soft_keys;
  bool sends_back_to_focus = false;
  // Of a floating dialog: its top left corner, once it has been moved or dragged.
  std::optional<Point> corner;

 private:
  class PressFilter;

  Control* FindControl(Id id) const;
  Control* NextStop(const Control* from, int direction) const;
  void MarkFocus(Control* control);
  void Arrange();
  void RevealFocus();
  void ScrollTo(int offset);

  void Paint(QPainter& painter) override;
  void OnPress(Point point) override { grip_ = point; }
  void OnDrag(Point point) override;
  void OnScroll(int distance) override { ScrollTo(offset_ + distance); }

  std::unique_ptr<QObject> press_filter_;
  std::vector<std::unique_ptr<Control>> controls_;
  Control* focus_ = nullptr;
  bool active_ = true;
  bool is_stale_ = true;
  Rect arranged_for_;
  int content_height_ = 0;
  int offset_ = 0;
  Point grip_;
};

}  // namespace qalt::platform
