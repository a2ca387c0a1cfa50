// The list that shows only its selected item, between two arrows.
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/window/internal/canvas.h"
#include "platform/window/internal/controls/control.h"
#include "platform/window/internal/menu.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

class Spinner final : public Canvas, public Chooser {
 public:
  explicit Spinner(const ControlSite& site) : Canvas(&site.parent), Chooser(site) {}

  QWidget& Widget() override { return widget(); }

  int NaturalWidth() const override {
    // Measured at the first call after the items changed and kept until OnItemsChanged clears it.
    // An empty list counts as 0, which leaves just the two arrows.
    if (!widest_text_) {
      widest_text_ = 0;
      for (const ListItem& item : items()) {
        widest_text_ = std::max(*widest_text_, theme::TextWidth(item.text));
      }
    }
    return *widest_text_ + 2 * kArrowWidth;
  }

  int HeightFor(int width) const override {
    int text_height = theme::LineHeight();
    if (width < NaturalWidth()) {
      text_height = theme::WrappedHeight(Text(), width - 2 * kArrowWidth);
    }
    return theme::kRowHeight + text_height - theme::LineHeight();
  }

  // Up and Down are left to the dialog, which moves the focus with them.
  bool HandleKey(const KeyPress& press) override {
    switch (press.key) {
      case Key::Left: Turn(-1); return true;
      case Key::Right: Turn(1); return true;
      case Key::Home: Choose(0); return true;
      case Key::End: Choose(count() - 1); return true;
      default: break;
    }
    if (press.text == u" ") Open();
    return press.text == u" ";
  }

 private:
  static constexpr int kArrowWidth = 13;

  void Turn(int step) {
    if (count() == 0) return;
    const int from = selection() == kNoSelection && step < 0 ? 0 : selection();
    // Goes round at both ends. Adding the count keeps the sum from going below zero: of 5 items, a
    // step back from 0 gives 4 % 5 = 4, and a step on from 4 gives 10 % 5 = 0. A step back with
    // nothing selected starts from 0 and so reaches the last item too.
    Choose((from + step + count()) % count());
  }

  void Open() {
    // A menu left without a choice returns nothing, and the selection stays.
    if (const auto choice = RunChoiceMenu(items(), selection(), widget())) Choose(*choice);
  }

  void OnItemsChanged() override {
    widest_text_.reset();
    Refresh();
  }

  void OnSelected() override {
    // The text is painted by hand, so assistive tools learn of it only from this description.
    widget().setAccessibleDescription(ToQt(Text()));
    Refresh();
  }

  void OnPress(Point point) override {
    // The arrows are pressed where Paint draws them: at a width of 100, x from 0 to 12 turns back,
    // 87 and above turns on, and what lies between opens the menu.
    if (point.x < kArrowWidth) {
      Turn(-1);
    } else if (point.x >= area().right - kArrowWidth) {
      Turn(1);
    } else {
      Open();
    }
  }

  void Paint(QPainter& painter) override {
    const Rect bounds = area();
    const Rect text = DeflateRect(bounds, kArrowWidth, 0);
    const Color fill = !enabled ? theme::kSurface : focused() ? theme::kAccentTint : kWhite;
    theme::DrawPanel(painter, bounds, fill, fill);
    theme::DrawFieldBorder(painter, bounds, focused(), enabled);
    theme::DrawWrapped(painter, text, Text(), enabled ? theme::kText : theme::kDisabledText);
    const Color arrow = !enabled ? theme::kDivider : focused() ? theme::kAccent : theme::kBorder;
    theme::DrawArrow(painter, {1, 0, text.left, bounds.bottom}, theme::Direction::Left, arrow);
    theme::DrawArrow(painter, {text.right, 0, bounds.right - 1, bounds.bottom},
                     theme::Direction::Right, arrow);
  }

  mutable std::optional<int> widest_text_;
};

}  // namespace

std::unique_ptr<Control> MakeSpinner(const ControlSite& site) {
  return std::make_unique<Spinner>(site);
}

}  // namespace qalt::platform
