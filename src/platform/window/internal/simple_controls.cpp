// Labels, paragraphs, buttons of all kinds, and pictures.
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/window/internal/canvas.h"
#include "platform/window/internal/control.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/surface.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

// Keeps the text as it was set, because a label is shown without its mnemonic while Text has to
// return it whole. Painting and measuring work from this copy, not from QLabel's.
class StaticText final : public QLabel, public Control {
 public:
  explicit StaticText(const ControlSite& site) : QLabel(&site.parent), Control(site) {
    // Otherwise QLabel might take a text that looks like markup for rich text.
    setTextFormat(Qt::PlainText);
    SetText(site.layout.text);
  }

  QWidget& Widget() override { return *this; }
  std::u16string Text() const override { return text_; }

  void SetText(std::u16string_view text) override {
    text_ = text;
    setText(ToQt(Shown()));
  }

  int NaturalWidth() const override { return theme::TextWidth(Shown()); }

  // A limit reserves at least that many lines: with 3, a text of one line still gets the height of
  // three, and one of five lines gets all five.
  int HeightFor(int width) const override {
    return std::max(theme::WrappedHeight(Shown(), width),
                    Control::layout().limit * theme::LineHeight());
  }

 private:
  std::u16string Shown() const {
    return kind() == ControlKind::Label ? WithoutMnemonic(text_) : text_;
  }

  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    Rect bounds = FromQt(rect());
    // Draws within the height of the text itself, not of the lines held in reserve.
    if (Control::layout().limit > 0) bounds.bottom = theme::WrappedHeight(text_, width());
    theme::DrawWrapped(painter, bounds, Shown(), isEnabled() ? theme::kText : theme::kDisabledText);
  }

  std::u16string text_;
};

// What all buttons share. The host's button keeps the text and the checked state, and its clicked
// signal is the one road to the listener, for the user's presses as well as for Click.
template <typename HostButton>
class Button : public HostButton, public Control, public Clickable {
 public:
  explicit Button(const ControlSite& site)
      : HostButton(ToQt(site.layout.text), &site.parent), Control(site) {
    // Qt must not move its focus here on a click or Tab; how a button looks when focused depends
    // on focused() instead.
    this->setFocusPolicy(Qt::NoFocus);
    QObject::connect(this, &QAbstractButton::clicked, [this] { listener().OnClick(id()); });
  }

  QWidget& Widget() override { return *this; }
  std::u16string Text() const override { return this->text().toStdU16String(); }
  void SetText(std::u16string_view text) override { this->setText(ToQt(text)); }

  // Enter and space press the button; other keys are left to the caller.
  bool HandleKey(const KeyPress& press) override {
    if (press.key != Key::Enter && press.text != u" ") return false;
    Click();
    return true;
  }

  // Does nothing on a disabled button, and otherwise emits clicked as a press would.
  void Click() override { this->click(); }
  CheckState State() const override {
    return this->isChecked() ? CheckState::Checked : CheckState::Unchecked;
  }
  // Qt emits clicked for presses but not for setChecked, so setting the state from the program
  // does not call OnClick.
  void SetState(CheckState state) override { this->setChecked(state == CheckState::Checked); }

 protected:
  std::u16string Shown() const { return WithoutMnemonic(Text()); }
  Color TextColor() const { return this->isEnabled() ? theme::kText : theme::kDisabledText; }

 private:
  // Makes the whole rectangle react. By default a check box or radio button asks the host's style
  // where its mark and text are, but here they are painted elsewhere.
  bool hitButton(const QPoint& point) const override { return this->rect().contains(point); }
};

class PushButton final : public Button<QPushButton> {
 public:
  using Button::Button;

  int NaturalWidth() const override { return theme::TextWidth(Shown()) + 2 * theme::kMargin; }

 private:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    // Held down looks the same as focused.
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
    // The row height covers the first line, and each further line adds its own height: three lines
    // add two.
    return theme::kRowHeight + theme::WrappedHeight(this->Shown(), width - kTextInsets) -
           theme::LineHeight();
  }

 protected:
  virtual void DrawMark(QPainter& painter, const Rect& rect, Color color) const = 0;

 private:
  static constexpr int kMarkSize = 12;
  static constexpr int kPadding = 3;
  static constexpr int kTextLeft = kPadding + kMarkSize + theme::kGap;
  // The text starts at 3 + 12 = 15 plus the gap, and 3 more stay free at the right. Measuring and
  // painting must use the same insets, or the text would wrap differently from the height given to
  // it.
  static constexpr int kTextInsets = kTextLeft + kPadding;

  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    const Rect bounds = FromQt(this->rect());
    if (this->focused()) theme::DrawPanel(painter, bounds, theme::kAccentTint, theme::kAccent);
    // Centres the mark: in a height of 22 it starts at (22 - 12) / 2 = 5.
    const int top = (bounds.bottom - kMarkSize) / 2;
    // The mixed state counts as set and gets the accent too.
    const bool is_set = this->State() != CheckState::Unchecked;
    const Color color = is_set ? theme::kAccent : theme::kSecondaryText;
    DrawMark(painter, {kPadding, top, kPadding + kMarkSize, top + kMarkSize},
             this->isEnabled() ? color : theme::kDisabledText);
    theme::DrawWrapped(painter, {kTextLeft, 0, bounds.right - kPadding, bounds.bottom},
                       this->Shown(), this->TextColor());
  }
};

class CheckBox final : public MarkButton<QCheckBox> {
 public:
  using MarkButton::MarkButton;

  CheckState State() const override {
    // Asked first, because isChecked is also true for a partly checked box, which the base would
    // report as Checked.
    return checkState() == Qt::PartiallyChecked ? CheckState::Indeterminate : MarkButton::State();
  }

  void SetState(CheckState state) override {
    const Qt::CheckState plain = state == CheckState::Checked ? Qt::Checked : Qt::Unchecked;
    setCheckState(state == CheckState::Indeterminate ? Qt::PartiallyChecked : plain);
  }

 private:
  // Qt calls this on a click, before it emits clicked, so the listener already sees the new state.
  // A mixed or unchecked box becomes checked and a checked one unchecked; a click never leads to
  // the mixed state, which Qt's own cycle would include.
  void nextCheckState() override {
    SetState(State() == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked);
  }

  void DrawMark(QPainter& painter, const Rect& rect, Color color) const override {
    constexpr int kMixedInset = 3;
    theme::DrawPanel(painter, rect, State() == CheckState::Checked ? color : kWhite, color);
    if (State() == CheckState::Checked) theme::DrawCheckMark(painter, rect, kWhite);
    if (State() == CheckState::Indeterminate) {
      painter.fillRect(ToQt(DeflateRect(rect, kMixedInset, kMixedInset)), ToQt(color));
    }
  }
};

class RadioButton final : public MarkButton<QRadioButton> {
 public:
  using MarkButton::MarkButton;

 private:
  void DrawMark(QPainter& painter, const Rect& rect, Color color) const override {
    constexpr double kRingRadius = 5.5;
    constexpr double kDotRadius = 2.5;
    // The floating rectangle has an exact centre: from 3 with width 12 it is 9, where the integer
    // one would give 8.
    const QPointF center = QRectF(ToQt(rect)).center();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ToQt(color));
    painter.setBrush(ToQt(kWhite));
    // The pen is 1 wide and adds half of that, so the ring fills the mark's 12: 2 * (5.5 + 0.5).
    painter.drawEllipse(center, kRingRadius, kRingRadius);
    painter.setBrush(ToQt(color));
    if (isChecked()) painter.drawEllipse(center, kDotRadius, kDotRadius);
  }
};

// Shows what the listener draws into a surface kept between paintings. Invalidate and OnPress just
// mark the drawing as out of date; Settle then asks the listener for a new one, so several changes
// in between cost one drawing.
class Picture final : public Canvas, public Control, public Drawable {
 public:
  explicit Picture(const ControlSite& site) : Canvas(&site.parent), Control(site) {}

  QWidget& Widget() override { return widget(); }
  std::u16string Text() const override { return {}; }
  int NaturalWidth() const override { return 0; }

  void Invalidate() override {
    // A tap belongs to the drawing it was made on, so it is dropped when that is replaced for
    // another reason.
    tap_.reset();
    is_valid_ = false;
  }

  bool Settle() override {
    // A new size or scale also makes the old tap meaningless.
    if (!surface_.Fits(widget())) Invalidate();
    if (is_valid_) return false;
    // Set before the listener draws, so that an Invalidate from within OnDraw is kept for the next
    // Settle.
    is_valid_ = true;
    surface_.FitTo(widget());
    DeviceContext dc(surface_, area());
    listener().OnDraw(dc, area(), tap_);
    Refresh();
    return true;
  }

 private:
  void Paint(QPainter& painter) override {
    surface_.Show(painter);
    theme::DrawFieldBorder(painter, area(), /*focused=*/false, /*enabled=*/false);
  }

  void OnPress(Point point) override {
    // Does not go through Invalidate, which would forget the tap before OnDraw receives it.
    tap_ = point;
    is_valid_ = false;
  }

  Surface surface_;
  std::optional<Point> tap_;
  bool is_valid_ = false;
};

}  // namespace

std::unique_ptr<Control> MakeStaticText(const ControlSite& site) {
  return std::make_unique<StaticText>(site);
}

// Any kind other than a check box or radio button becomes a push button.
std::unique_ptr<Control> MakeButton(const ControlSite& site) {
  if (site.layout.kind == ControlKind::CheckBox) return std::make_unique<CheckBox>(site);
  if (site.layout.kind == ControlKind::Radio) return std::make_unique<RadioButton>(site);
  return std::make_unique<PushButton>(site);
}

std::unique_ptr<Control> MakePicture(const ControlSite& site) {
  return std::make_unique<Picture>(site);
}

}  // namespace qalt::platform
