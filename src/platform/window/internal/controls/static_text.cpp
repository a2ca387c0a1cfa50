// The labels and paragraphs of dialogs.
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "platform/window/internal/controls/control.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

class StaticText final : public QLabel, public Control {
 public:
  explicit StaticText(const ControlSite& site) : QLabel(&site.parent), Control(site) {
    // Otherwise QLabel would guess the format, and a text that looks like markup would not be
    // shown as written.
    setTextFormat(Qt::PlainText);
    SetText(site.layout.text);
  }

  QWidget& Widget() override { return *this; }
  std::u16string Text() const override { return text_; }

  // The text is kept as given, for Text to return, while QLabel gets the form that is shown. The
  // painting is done here in paintEvent and not by QLabel.
  void SetText(std::u16string_view text) override {
    text_ = text;
    setText(ToQt(Shown()));
  }

  int NaturalWidth() const override { return theme::TextWidth(Shown()); }

  // The layout's limit is a least number of lines. With a limit of 3, a text of one line still
  // gets the height of three, and one of five lines gets all five.
  int HeightFor(int width) const override {
    return std::max(theme::WrappedHeight(Shown(), width),
                    Control::layout().limit * theme::LineHeight());
  }

 private:
  // Measuring and drawing need the same text, so the mnemonic marks of a label are taken out in
  // this one place. Other kinds show their text unchanged.
  std::u16string Shown() const {
    return kind() == ControlKind::Label ? WithoutMnemonic(text_) : text_;
  }

  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    Rect bounds = FromQt(rect());
    if (Control::layout().limit > 0) bounds.bottom = theme::WrappedHeight(text_, width());
    theme::DrawWrapped(painter, bounds, Shown(), isEnabled() ? theme::kText : theme::kDisabledText);
  }

  std::u16string text_;
};

}  // namespace

std::unique_ptr<Control> MakeStaticText(const ControlSite& site) {
  return std::make_unique<StaticText>(site);
}

}  // namespace qalt::platform
