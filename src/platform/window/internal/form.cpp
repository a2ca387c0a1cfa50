/*
 * Builds the controls of one dialog or page from a template, moves the focus among them and
 * scrolls them. A change of focus marks the form stale, and the work waits for Settle, which has
 * Arrange repair the focus, pass state on to the widgets, lay everything out and scroll the focus
 * into view. Each control's place stays in unscrolled coordinates; ScrollTo subtracts offset_ when
 * it positions the widgets. controls_ owns the controls, and focus_ merely points to one of them.
 */
#include "platform/window/internal/form.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/window/internal/form_layout.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

bool CanFocus(const Control& control) {
  return control.visible && control.enabled && !IsStaticText(control.kind()) &&
         control.kind() != ControlKind::Picture;
}

}  // namespace

// Gives the focus to a control that is tapped.
class Form::PressFilter final : public QObject {
 public:
  explicit PressFilter(Form& form) : form_(form) {}

 private:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    for (const auto& control : form_.controls_) {
      // isAncestorOf also holds for the widget itself, so a press on the control or on any part
      // inside it counts.
      if (CanFocus(*control) && control->Widget().isAncestorOf(static_cast<QWidget*>(target))) {
        form_.active_ = true;
        // MarkFocus rather than SetFocus, so that a tap does not select the whole text.
        form_.MarkFocus(control.get());
      }
    }
    // Not consumed, so the pressed widget still gets the event.
    return false;
  }

  Form& form_;
};

Form::Form(const DialogTemplate& layout, QWidget& parent, ControlListener& listener)
    : Canvas(&parent),
      caption(layout.caption),
      press_filter_(std::make_unique<PressFilter>(*this)) {
  for (const ControlTemplate& control : layout.controls) {
    controls_.push_back(MakeControl({control, widget(), listener}));
  }
  // After the loop above, since findChildren returns only widgets that already exist.
  for (QWidget* child : widget().findChildren<QWidget*>()) {
    child->installEventFilter(press_filter_.get());
  }
}

Form::~Form() = default;

Control* Form::FindControl(Id id) const {
  const auto found = std::ranges::find(controls_, id, &Control::id);
  return id == kNoId || found == controls_.end() ? nullptr : found->get();
}

// A null from starts outside the list, so direction 1 yields the first control that can take the
// focus and -1 the last. The control passed as from is not considered again.
Control* Form::NextStop(const Control* from, int direction) const {
  const ptrdiff_t count = std::ssize(controls_);
  ptrdiff_t i = direction > 0 ? -1 : count;
  if (from)
    i = std::ranges::find(controls_, from, &std::unique_ptr<Control>::get) - controls_.begin();
  for (i += direction; i >= 0 && i < count; i += direction) {
    if (CanFocus(*controls_[i])) return controls_[i].get();
  }
  return nullptr;
}

void Form::MarkFocus(Control* control) {
  if (focus_ && focus_ != control) focus_->SetFocused(false);
  focus_ = control;
  if (focus_) focus_->SetFocused(active_);
  is_stale_ = true;
}

void Form::SetFocus(Control* control) {
  auto* edit = dynamic_cast<Editable*>(control);
  // Compares with the old focus, so this must come before MarkFocus replaces it.
  if (edit && control != focus_ && !Stretches(control->kind())) edit->SelectWholeText();
  MarkFocus(control);
}

void Form::SetActive(bool active) {
  active_ = active;
  MarkFocus(focus_);
}

bool Form::Advance(int direction) {
  if (Control* next = NextStop(focus_, direction)) {
    SetFocus(next);
    return true;
  }
  const int before = offset_;
  ScrollTo(offset_ + direction * 2 * theme::kRowHeight);
  // ScrollTo clamps, so an unchanged offset means that the end was already reached.
  return offset_ != before;
}

bool Form::Enter(int direction) {
  SetFocus(NextStop(nullptr, direction));
  return focus_ != nullptr;
}

// With a height of 0 there is nothing to spare, so no control stretches. The places are
// overwritten too, and fit this width until the next layout.
int Form::HeightFor(int width) { return LayOutControls(controls_, {width, 0}); }

bool Form::Settle() {
  bool worked = is_stale_ || arranged_for_ != area();
  if (worked) Arrange();
  for (const auto& control : controls_) {
    if (control->visible) worked |= control->Settle();
  }
  return worked;
}

void Form::Arrange() {
  // SetFocus marks the form stale, so is_stale_ can be cleared only after this.
  if (!focus_ || !CanFocus(*focus_)) {
    Control* next = NextStop(focus_, 1);
    SetFocus(next ? next : NextStop(nullptr, 1));
  }
  for (size_t i = 0; i < controls_.size(); ++i) {
    Control& control = *controls_[i];
    if (NamesNext(controls_, i)) {
      Control& field = *controls_[i + 1];
      field.Widget().setAccessibleName(ToQt(WithoutMnemonic(control.Text())));
      // A label without an id follows its field. This must precede the layout, which skips hidden
      // controls.
      if (control.id() == kNoId) {
        control.visible = field.visible;
        control.enabled = field.enabled;
      }
    }
    control.Widget().setVisible(control.visible);
    control.Widget().setEnabled(control.enabled);
  }
  content_height_ = LayOutControls(controls_, {area().right, area().bottom});
  arranged_for_ = area();
  is_stale_ = false;
  RevealFocus();
}

void Form::RevealFocus() {
  int offset = offset_;
  if (focus_) {
    // With its neighbours, and at either end with all that the focus cannot reach.
    const int top = NextStop(focus_, -1) ? focus_->place.top - theme::kRowHeight : 0;
    const int bottom =
        NextStop(focus_, 1) ? focus_->place.bottom + theme::kRowHeight : content_height_;
    // Brings in the lower neighbour, but not at the cost of the upper one. In a view of 200 with
    // rows of 30, a focus at 300 to 330 gives a bottom of 360 and a top of 270, so offset 0
    // becomes 160.
    offset = std::min(std::max(offset, bottom - area().bottom), top);
    // The lower edge of the focus itself wins over both neighbours.
    offset = std::max(offset, focus_->place.bottom + theme::kGap - area().bottom);
  }
  ScrollTo(offset);
}

void Form::ScrollTo(int offset) {
  offset_ = std::clamp(offset, 0, std::max(0, content_height_ - area().bottom));
  for (const auto& control : controls_) {
    control->Widget().setGeometry(ToQt(OffsetRect(control->place, 0, -offset_)));
  }
  Refresh();
}

void Form::Paint(QPainter& painter) {
  theme::DrawScrollThumb(painter, area(), offset_, content_height_);
}

// Keeps the grabbed point under the pointer: a form at x 50, gripped at 10 and dragged to 30, gets
// its corner at 70.
void Form::OnDrag(Point point) { corner = FromQt(widget().pos() + ToQt(point) - ToQt(grip_)); }

std::vector<automation::ControlDescription> Form::Describe() const {
  std::vector<automation::ControlDescription> descriptions;
  for (const auto& control : controls_) {
    automation::ControlDescription description{control->id(), control->kind(), control->Text(),
                                               control->enabled, control->visible};
    // Hides the characters but keeps their number.
    if (control->kind() == ControlKind::PasswordEdit) std::ranges::fill(description.text, u'*');
    if (const auto* box = dynamic_cast<Clickable*>(control.get())) description.check = box->State();
    if (const auto* list = dynamic_cast<ItemList*>(control.get())) {
      for (const ListItem& item : list->items()) description.items.push_back(item.text);
      description.selection = list->selection();
    }
    descriptions.push_back(std::move(description));
  }
  return descriptions;
}

}  // namespace qalt::platform
