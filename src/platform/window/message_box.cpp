/*
 * Shows a message as a card over the window and returns the answer. ShowMessageBox first tells the
 * observer, then takes an automatic answer if one is set, and otherwise runs a BoxScreen until it
 * closes. The set of buttons is reduced to three answers, so keys, soft-key commands and Settle
 * can all end in Finish, which stores an answer and closes. Arrange measures the text and places
 * the card, and OnScroll keeps the offset within limits that Paint relies on.
 */
#include "platform/window/message_box.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/window/automation.h"
#include "platform/window/internal/frame.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

constexpr Id kYes = 6;
constexpr Id kNo = 7;
constexpr int kIconSize = 16;
constexpr int kWidestCard = 260;

automation::BoxAnswers box_answers = automation::BoxAnswers::Manual;

std::function<void(const Message&)>& BoxObserver() {
  static std::function<void(const Message&)> observer;
  return observer;
}

// The answers that a set of buttons gives to agreeing, to declining and to backing out.
struct Answers {
  Answer positive;
  Answer negative;
  Answer escape;
};

// A lone OK button gives the same answer in all three cases, so no way out of such a box needs
// special care.
Answers AnswersOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: break;
    case MessageButtons::OkCancel: return {Answer::Ok, Answer::Cancel, Answer::Cancel};
    case MessageButtons::YesNo: return {Answer::Yes, Answer::No, Answer::No};
    case MessageButtons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
  }
  return {Answer::Ok, Answer::Ok, Answer::Ok};
}

// Empty means that the user has to answer. For YesNoCancel, an automatic refusal is No, not
// Cancel.
std::optional<Answer> AutomaticAnswer(const Answers& answers) {
  if (box_answers == automation::BoxAnswers::Manual) return std::nullopt;
  return box_answers == automation::BoxAnswers::Yes ? answers.positive : answers.negative;
}

SoftKeyBar SoftKeysFor(MessageButtons buttons) {
  const MenuItem ok{u"OK", kOk};
  const MenuItem cancel{u"Cancel", kCancel};
  const MenuItem yes{u"Yes", kYes};
  const MenuItem no{u"No", kNo};
  switch (buttons) {
    case MessageButtons::Ok: break;
    case MessageButtons::OkCancel: return {ok, cancel};
    case MessageButtons::YesNo: return {yes, no};
    // There are two soft keys for three answers, so No and Cancel share a menu on the second.
    case MessageButtons::YesNoCancel: return {yes, {u"Menu", kNoId, {no, cancel}}};
  }
  return {.left = ok};
}

void DrawIcon(QPainter& painter, const Rect& rect, MessageIcon icon) {
  struct Look {
    MessageIcon icon;
    std::u16string_view sign;
    Color color;
  };
  static constexpr Look kLooks[] = {{MessageIcon::Information, u"i", {36, 104, 180}},
                                    {MessageIcon::Question, u"?", {36, 104, 180}},
                                    {MessageIcon::Warning, u"!", {204, 122, 0}},
                                    {MessageIcon::Error, u"\u00D7", {192, 48, 40}}};
  const Look* look = std::ranges::find(kLooks, icon, &Look::icon);
  // MessageIcon::None has no entry in the table, so nothing is drawn for it.
  if (look == std::end(kLooks)) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToQt(look->color));
  painter.drawEllipse(ToQt(rect));
  theme::DrawLine(painter, rect, look->sign, kWhite, theme::Align::Center, theme::Weight::Bold);
}

// A card over the dimmed window. A text that is too long for it scrolls.
class BoxScreen final : public Screen {
 public:
  // Keeps a reference to the message, which must outlive the screen. The answer starts as the one
  // for backing out, so a box closed without Finish returns that.
  explicit BoxScreen(const Message& message)
      : message_(message),
        answers_(AnswersOf(message.buttons)),
        soft_keys_(SoftKeysFor(message.buttons)),
        answer_(answers_.escape) {
    widget().setAccessibleName(ToQt(message.text));
    Arrange();
  }

  Answer Run() {
    RunModal();
    return answer_;
  }

  SoftKeyBar* SoftKeys() override { return &soft_keys_; }

  bool HandleKey(const KeyPress& press) override {
    switch (press.key) {
      case Key::Enter:
        // Enter follows the default button, which default_is_no moves from the agreeing answer to
        // the declining one.
        Finish(message_.default_is_no ? answers_.negative : answers_.positive);
        break;
      case Key::Back:
      case Key::Escape: Finish(answers_.escape); break;
      case Key::Up: OnScroll(-theme::kRowHeight); break;
      case Key::Down: OnScroll(theme::kRowHeight); break;
      // Help is reported as handled although it does nothing here; other keys are reported as not
      // handled.
      default: return press.key == Key::Help;
    }
    return true;
  }

  // A box that was up before the answers were set takes them too.
  bool Settle() override {
    const std::optional<Answer> answer = AutomaticAnswer(answers_);
    // A box that is already closed keeps the answer it has.
    if (!answer || closed()) return false;
    Finish(*answer);
    return true;
  }

  void HandleCommand(Id id) override {
    if (id == kOk || id == kYes) Finish(answers_.positive);
    if (id == kNo) Finish(answers_.negative);
    if (id == kCancel) Finish(answers_.escape);
  }

  void Describe(automation::WindowDescription& description) override {
    description = {.kind = automation::WindowKind::MessageBox,
                   .caption = message_.caption,
                   .controls = {{.kind = ControlKind::Paragraph, .text = message_.text}}};
  }

 private:
  static constexpr int kPadding = 8;
  // 8 + 16 + 6 = 30 pixels from the card's top to the text.
  static constexpr int kHeadingHeight = kPadding + kIconSize + theme::kMargin;

  void Finish(Answer answer) {
    answer_ = answer;
    Close();
  }

  void Arrange() {
    const Rect space = DeflateRect(area(), theme::kMargin, theme::kMargin);
    const int width = std::min(RectWidth(space), kWidestCard);
    // The width must equal that of TextView, or the text would wrap differently when painted. In
    // an area of 240 by 320 the card is 228 wide and the text 212; a text 45 high makes the card
    // 30 + 45 + 8 = 83 high, placed at (6, 118).
    text_height_ = theme::WrappedHeight(message_.text, width - 2 * kPadding);
    const int height = std::min(RectHeight(space), kHeadingHeight + text_height_ + kPadding);
    card_ =
        OffsetRect({0, 0, width, height}, (area().right - width) / 2, (area().bottom - height) / 2);
    // A new size can shorten the scrolling range, so this brings the old offset back within it,
    // and repaints.
    OnScroll(0);
  }

  Rect TextView() const {
    return {card_.left + kPadding, card_.top + kHeadingHeight, card_.right - kPadding,
            card_.bottom - kPadding};
  }

  void Paint(QPainter& painter) override {
    constexpr QColor kVeil(0, 0, 0, 96);
    painter.fillRect(ToQt(area()), kVeil);
    theme::DrawPanel(painter, card_, kWhite, theme::kSecondaryText);

    const Rect view = TextView();
    Rect heading{view.left, card_.top + kPadding, view.right, card_.top + kPadding + kIconSize};
    DrawIcon(painter, {heading.left, heading.top, heading.left + kIconSize, heading.bottom},
             message_.icon);
    if (message_.icon != MessageIcon::None) heading.left += kIconSize + theme::kMargin;
    theme::DrawLine(painter, heading, message_.caption, theme::kText, theme::Align::Left,
                    theme::Weight::Bold);

    // The view is stretched to the card's edge so that the thumb stands in the padding, clear of
    // the text. It must be drawn before the clip is set, which would cut it off.
    theme::DrawScrollThumb(painter, {view.left, view.top, card_.right - 1, view.bottom}, offset_,
                           text_height_);
    painter.setClipRect(ToQt(view));
    // The text is laid out at its full height and moved up by the offset; the clip hides what lies
    // outside the view.
    const int top = view.top - offset_;
    theme::DrawWrapped(painter, {view.left, top, view.right, top + text_height_}, message_.text,
                       theme::kText);
  }

  void OnScroll(int distance) override {
    // With a text 100 high in a view of 60, the offset runs from 0 to 40, so pressing Down gives
    // 18, 36 and then 40. A text that fits stays at 0.
    offset_ = std::clamp(offset_ + distance, 0, std::max(0, text_height_ - RectHeight(TextView())));
    Refresh();
  }

  void OnResize() override { Arrange(); }

  const Message& message_;
  const Answers answers_;
  SoftKeyBar soft_keys_;
  Answer answer_;
  Rect card_;
  int text_height_ = 0;
  int offset_ = 0;
};

}  // namespace

Answer ShowMessageBox(const Message& message) {
  // The observer hears of every message, also of one that is answered automatically or that has no
  // window to appear in.
  if (BoxObserver()) BoxObserver()(message);
  const Answers answers = AnswersOf(message.buttons);
  if (const std::optional<Answer> answer = AutomaticAnswer(answers)) return *answer;
  // Without a frame there is nowhere to show a box, so the message counts as backed out of.
  return Frame::Exists() ? BoxScreen(message).Run() : answers.escape;
}

void automation::SetBoxAnswers(BoxAnswers answers) { box_answers = answers; }

void automation::SetBoxObserver(std::function<void(const Message&)> observer) {
  BoxObserver() = std::move(observer);
}

}  // namespace qalt::platform
