// Push buttons, check boxes and radio buttons.
#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "platform/window/internal/controls/control.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

// Joins a Qt button to the Control and Clickable interfaces. Taps, keys and Click all end in Qt's
// clicked signal, which is the one place that tells the listener.
template <typename HostButton>
class Button : public HostButton, public Control, public Clickable {
 public:
  explicit Button(const ControlSite& site)
      : HostButton(ToQt(site.layout.text), &site.parent), Control(site) {
    // Keeps a tap from moving Qt's focus. The highlight follows Control's focused() instead.
    this->setFocusPolicy(Qt::NoFocus);
    QObject::connect(this, &QAbstractButton::clicked, [this] { listener().OnClick(id()); });
  }

  QWidget& Widget() override { return *this; }
  std::u16string Text() const override { return this->text().toStdU16String(); }
  void SetText(std::u16string_view text) override { this->setText(ToQt(text)); }

  bool HandleKey(const KeyPress& press) override {
    // Any other key is returned unused. On a disabled button Enter and the space bar still count
    // as used, although Qt's click() then does nothing.
    if (press.key != Key::Enter && press.text != u" ") return false;
    Click();
    return true;
  }

  void Click() override { this->click(); }
  CheckState State() const override {
    return this->isChecked() ? CheckState::Checked : CheckState::Unchecked;
  }
  // setChecked does not emit clicked, so a state set by the program is not reported to the
  // listener as a click.
  void SetState(CheckState state) override { this->setChecked(state == CheckState::Checked); }

 protected:
  // Text keeps the mnemonic's "&", so measuring and drawing must both use this form to agree.
  std::u16string Shown() const { return WithoutMnemonic(Text()); }
  Color TextColor() const { return this->isEnabled() ? theme::kText : theme::kDisabledText; }

 private:
  // The whole rectangle takes the tap, where Qt's check boxes and radio buttons would ask the
  // style for a hit area.
  bool hitButton(const QPoint& point) const override { return this->rect().contains(point); }
};

// It is not checkable, so State stays Unchecked and SetState has no effect.
class PushButton final : public Button<QPushButton> {
 public:
  using Button::Button;

  int NaturalWidth() const override { return theme::TextWidth(Shown()) + 2 * theme::kMargin; }

 private:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    // The focus and a held press look the same, so a button lights up under a tap even when the
    // focus is elsewhere.
    const bool lit = focused() || isDown();
    const Color border = isEnabled() ? theme::kBorder : theme::kDivider;
    theme::DrawPanel(painter, FromQt(rect()), lit ? theme::kAccent : kButtonFaceColor,
                     lit ? theme::kAccent : border);
    theme::DrawLine(painter, FromQt(rect()), Shown(), lit ? kWhite : TextColor(),
                    theme::Align::Center);
  }
};

// A mark with a text at its right.
template <typename HostButton>
class MarkButton : public Button<HostButton> {
 public:
  using Button<HostButton>::Button;

  int NaturalWidth() const override { return kTextInsets + theme::TextWidth(this->Shown()); }

  int HeightFor(int width) const override {
    // A row already holds one line, so that line is taken off again: text of one line gives
    // kRowHeight, and each further line adds its own height.
    return theme::kRowHeight + theme::WrappedHeight(this->Shown(), width - kTextInsets) -
           theme::LineHeight();
  }

 protected:
  virtual void DrawMark(QPainter& painter, const Rect& rect, Color color) const = 0;

 private:
  static constexpr int kMarkSize = 12;
  static constexpr int kPadding = 3;
  static constexpr int kTextLeft = kPadding + kMarkSize + theme::kGap;
  // What the text cannot use of the width: 3 + 12 + the gap at its left and 3 at its right.
  // HeightFor wraps at the same width as the text rectangle in paintEvent, or lines would be cut
  // off.
  static constexpr int kTextInsets = kTextLeft + kPadding;

  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    const Rect bounds = FromQt(this->rect());
    if (this->focused()) theme::DrawPanel(painter, bounds, theme::kAccentTint, theme::kAccent);
    // The bounds start at 0, so bottom is the height: at 20 the mark runs from 4 to 16.
    const int top = (bounds.bottom - kMarkSize) / 2;
    const bool is_set = this->State() != CheckState::Unchecked;
    const Color color = is_set ? theme::kAccent : theme::kSecondaryText;
    DrawMark(painter, {kPadding, top, kPadding + kMarkSize, top + kMarkSize},
             this->isEnabled() ? color : theme::kDisabledText);
    theme::DrawWrapped(painter, {kTextLeft, 0, bounds.right - kPadding, bounds.bottom},
                       this->Shown(), this->TextColor());
  }
};

// Adds the third, mixed state, which the program can set but a tap cannot bring back.
class CheckBox final : public MarkButton<QCheckBox> {
 public:
  using MarkButton::MarkButton;

  CheckState State() const override {
    // Tested first, because isChecked() is also true for a partially checked box.
    return checkState() == Qt::PartiallyChecked ? CheckState::Indeterminate : MarkButton::State();
  }

  void SetState(CheckState state) override {
    const Qt::CheckState plain = state == CheckState::Checked ? Qt::Checked : Qt::Unchecked;
    setCheckState(state == CheckState::Indeterminate ? Qt::PartiallyChecked : plain);
  }

 private:
  void nextCheckState() override {
    // Replaces Qt's own cycle, which would pass through the mixed state once that has been set.
    // From mixed, a tap leads to checked.
    SetState(State() == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked);
  }

  void DrawMark(QPainter& painter, const Rect& rect, Color color) const override {
    // Leaves a filled square of 6 pixels in the mark of 12.
    constexpr int kMixedInset = 3;
    theme::DrawPanel(painter, rect, State() == CheckState::Checked ? color : kWhite, color);
    if (State() == CheckState::Checked) theme::DrawCheckMark(painter, rect, kWhite);
    if (State() == CheckState::Indeterminate) {
      painter.fillRect(ToQt(DeflateRect(rect, kMixedInset, kMixedInset)), ToQt(color));
    }
  }
};

// Qt makes radio buttons of one parent exclude each other, so checking one clears the rest without
// a click being reported for them.
class RadioButton final : public MarkButton<QRadioButton> {
 public:
  using MarkButton::MarkButton;

 private:
  void DrawMark(QPainter& painter, const Rect& rect, Color color) const override {
    // With the pen's half pixel the ring reaches 5.5 + 0.5 = 6 from the center, which just fills
    // the mark of 12 pixels.
    constexpr double kRingRadius = 5.5;
    constexpr double kDotRadius = 2.5;
    // The center of a QRect would be rounded to whole pixels and put the ring off the middle.
    const QPointF center = QRectF(ToQt(rect)).center();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ToQt(color));
    painter.setBrush(ToQt(kWhite));
    painter.drawEllipse(center, kRingRadius, kRingRadius);
    painter.setBrush(ToQt(color));
    if (isChecked()) painter.drawEllipse(center, kDotRadius, kDotRadius);
  }
};

}  // namespace

std::unique_ptr<Control> MakeButton(const ControlSite& site) {
  if (site.layout.kind == ControlKind::CheckBox) return std::make_unique<CheckBox>(site);
  if (site.layout.kind == ControlKind::Radio) return std::make_unique<RadioButton>(site);
  return std::make_unique<PushButton>(site);
}

}  // namespace qalt::platform
