// The edits of dialogs: of one line, with choices, and of many lines.
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>

#include "platform/window/internal/controls/control.h"
#include "platform/window/internal/line_edit.h"
#include "platform/window/internal/menu.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

constexpr int kTextWidth = 72;
constexpr int kNumberWidth = 30;
constexpr int kTextMargin = 2;

// The keys that every edit has a use for.
bool IsEditingKey(Key key) {
  // Enter, Up and Down are missing on purpose: a one-line edit returns them unused, and Combo and
  // MultiLineEdit deal with them on their own.
  constexpr Key kKeys[] = {Key::Character, Key::Left,   Key::Right, Key::Home,
                           Key::End,       Key::Delete, Key::Back,  Key::Insert};
  return std::ranges::find(kKeys, key) != std::end(kKeys);
}

// A selection is kept while the focus is elsewhere, but would look like a second focus.
void ShowSelection(QWidget& edit, bool shown) {
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Highlight,
                   shown ? ToQt(theme::kSelectedText) : QColor(Qt::transparent));
  edit.setPalette(palette);
}

// Serves the plain, number and password kinds, which differ only in how the constructor sets them
// up, and is the base of Combo.
class LineEdit : public QLineEdit, public Control, public Editable {
 public:
  explicit LineEdit(const ControlSite& site) : QLineEdit(&site.parent), Control(site) {
    MakePlain(*this);
    ShowSelection(*this, false);
    setTextMargins(kTextMargin, 0, kTextMargin, 0);
    // Without a positive limit Qt's own maximum length stays in force.
    if (site.layout.limit > 0) setMaxLength(site.layout.limit);
    if (kind() == ControlKind::NumberEdit) ApplyInputMode(*this, InputMode::Numbers);
    if (kind() == ControlKind::PasswordEdit) setEchoMode(Password);
  }

  QWidget& Widget() override { return *this; }
  std::u16string Text() const override { return text().toStdU16String(); }

  void SetText(std::u16string_view text) override {
    setText(ToQt(text));
    // Setting the text leaves the cursor at its end, which would scroll a long text so that its
    // beginning is hidden.
    if (!focused()) setCursorPosition(0);
  }

  int NaturalWidth() const override {
    return kind() == ControlKind::NumberEdit ? kNumberWidth : kTextWidth;
  }

  bool HandleKey(const KeyPress& press) override {
    if (IsEditingKey(press.key)) SendKeyTo(*this, press);
    // An editing key counts as used even if it changes nothing, such as Left at the start of the
    // text.
    return IsEditingKey(press.key);
  }

  TextSelection Selection() const override { return SelectionOf(*this); }
  void SetSelection(TextSelection selection) override { SelectText(*this, selection); }
  void ReplaceSelection(std::u16string_view text) override { InsertOneLine(*this, text); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLineEdit::paintEvent(event);
    // Drawn after the base class, so that the border lies on top of the text and its background.
    QPainter painter(this);
    theme::DrawFieldBorder(painter, FromQt(rect()), focused(), isEnabled());
  }

 private:
  void OnFocusChange() override { ShowSelection(*this, focused()); }
};

// A line edit with a list of suggestions: the text may be typed freely, so it need not match the
// selected item.
class Combo final : public LineEdit, public ItemList {
 public:
  explicit Combo(const ControlSite& site) : LineEdit(site) {
    setTextMargins(kTextMargin, 0, kArrowWidth, 0);
  }

  int NaturalWidth() const override { return kNumberWidth + kArrowWidth; }

  bool HandleKey(const KeyPress& press) override {
    if (press.key != Key::Enter) return LineEdit::HandleKey(press);
    OfferChoices();
    return true;
  }

 private:
  static constexpr int kArrowWidth = 14;

  Rect ArrowRect() const { return {width() - kArrowWidth - 1, 0, width() - 1, height()}; }

  void OfferChoices() {
    // Searches by the text, since the user may have typed over the last choice. Without a match
    // the index equals the count, which Has rejects, and the menu opens with nothing selected.
    const auto current = std::ranges::find(items(), Text(), &ListItem::text);
    const int index = static_cast<int>(current - items().begin());
    if (const auto choice = RunChoiceMenu(items(), Has(index) ? index : kNoSelection, *this)) {
      // Select puts the item's text into the edit by way of OnSelected, so the listener, told
      // last, already finds the new text. Picking the current item again is reported too.
      Select(*choice);
      selectAll();
      listener().OnSelectionChange(id());
    }
  }

  void OnSelected() override {
    // Losing the selection, as when the items are cleared, leaves the text alone.
    if (selected()) SetText(selected()->text);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (PointInRect(ArrowRect(), FromQt(event->pos()))) {
      OfferChoices();
    } else {
      LineEdit::mousePressEvent(event);
    }
  }

  void paintEvent(QPaintEvent* event) override {
    LineEdit::paintEvent(event);
    QPainter painter(this);
    theme::DrawArrow(painter, ArrowRect(), theme::Direction::Down,
                     isEnabled() ? theme::kSecondaryText : theme::kDivider);
  }
};

// Its document has one character for a line break, where its text has two.
class MultiLineEdit final : public QPlainTextEdit, public Control, public Editable {
 public:
  explicit MultiLineEdit(const ControlSite& site) : QPlainTextEdit(&site.parent), Control(site) {
    setFrameShape(NoFrame);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ShowSelection(*this, false);
    connect(this, &QPlainTextEdit::textChanged, [this] { KeepToLimit(); });
    // Scrolling would carry the border along.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, [this] { viewport()->update(); });
  }

  QWidget& Widget() override { return *this; }

  std::u16string Text() const override {
    // The raw text has one paragraph separator between lines, which becomes "\r\n" here.
    return document()->toRawText().replace(QChar::ParagraphSeparator, kLineBreak).toStdU16String();
  }

  void SetText(std::u16string_view text) override {
    // Blocks textChanged and with it KeepToLimit, so the program may set a text longer than the
    // limit. Its length is then recorded as accepted.
    const QSignalBlocker unlimited(this);
    setPlainText(ToQt(text));
    accepted_length_ = Length();
  }

  int NaturalWidth() const override { return kTextWidth; }

  bool HandleKey(const KeyPress& press) override {
    if (press.key == Key::Enter) {
      ReplaceSelection(u"\n");
      return true;
    }
    if (press.key == Key::Up || press.key == Key::Down) {
      // At its first and last lines they move on to the next control.
      QTextCursor probe = textCursor();
      // textCursor() returns a copy, so trying the move on it leaves the edit's own cursor where
      // it is.
      if (!probe.movePosition(press.key == Key::Up ? QTextCursor::Up : QTextCursor::Down)) {
        return false;
      }
    } else if (!IsEditingKey(press.key) && press.key != Key::PageUp && press.key != Key::PageDown) {
      return false;
    }
    SendKeyTo(*this, press);
    return true;
  }

  TextSelection Selection() const override {
    const QString raw = document()->toRawText();
    // Each line break before the position adds one. In "ab" and "cd" on two lines, the place
    // between c and d is 4 in the document and 5 in the text.
    const auto in_text = [&](int position) {
      return position + static_cast<int>(raw.left(position).count(QChar::ParagraphSeparator));
    };
    return {in_text(textCursor().selectionStart()), in_text(textCursor().selectionEnd())};
  }

  void SetSelection(TextSelection selection) override {
    const QString text = ToQt(Text());
    // The way back: 5 in "ab\r\ncd" has one "\r" before it and gives 4. Too large a position takes
    // the whole text, but a negative one has to be raised to 0, since left() would return
    // everything for it.
    const auto in_document = [&](int position) {
      const QString before = text.left(std::max(0, position));
      return static_cast<int>(before.size() - before.count(u'\r'));
    };
    QTextCursor cursor = textCursor();
    cursor.setPosition(in_document(selection.start));
    cursor.setPosition(in_document(selection.end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
  }

  void ReplaceSelection(std::u16string_view text) override {
    // Emits textChanged, so what is inserted here is cut to the limit like typed text.
    insertPlainText(ToQt(text));
    ensureCursorVisible();
  }

 private:
  static constexpr QLatin1StringView kLineBreak{"\r\n", 2};

  // The length of Text() without building it. Qt counts a final separator that is not text, and
  // each break between blocks counts twice: "ab" and "cd" give 6 - 1 + 2 - 1 = 6.
  int Length() const { return document()->characterCount() - 1 + blockCount() - 1; }

  // Takes back as much of what was just entered as is too much.
  void KeepToLimit() {
    // A text that the program set beyond the limit may be shortened but not lengthened, because
    // the bound is the larger of the limit and the last accepted length.
    const int limit = Control::layout().limit;
    // Removing text would emit textChanged and enter this method again.
    const QSignalBlocker once(this);
    QTextCursor cursor = textCursor();
    while (limit > 0 && Length() > std::max(limit, accepted_length_) && !cursor.atStart()) {
      // No character counts for more than two, so this never takes too much.
      const int excess = Length() - std::max(limit, accepted_length_);
      // Removes backwards from the cursor, where the new text ends. With an excess of 3 it takes 2
      // characters; if both were plain ones, 1 is left over and the next round takes it.
      cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                          (excess + 1) / 2);
      cursor.removeSelectedText();
    }
    accepted_length_ = Length();
  }

  void OnFocusChange() override {
    ShowSelection(*this, focused());
    // The update in SetFocused reaches the widget itself, but the text and border are painted on
    // the viewport.
    viewport()->update();
  }

  void paintEvent(QPaintEvent* event) override {
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    const Rect bounds = FromQt(viewport()->rect());
    const QScrollBar& bar = *verticalScrollBar();
    const int line = theme::LineHeight();
    // The scroll bar counts lines, hence the factor. With 60 pixels visible, lines of 12 and a
    // maximum of 5, the content is 60 + 5 * 12 = 120 high.
    theme::DrawScrollThumb(painter, DeflateRect(bounds, 1, 1), bar.value() * line,
                           RectHeight(bounds) - 2 + bar.maximum() * line);
    theme::DrawFieldBorder(painter, bounds, focused(), isEnabled());
  }

  // Counted as in Length(), with two for a line break. It may exceed the limit after SetText.
  int accepted_length_ = 0;
};

}  // namespace

std::unique_ptr<Control> MakeEdit(const ControlSite& site) {
  if (site.layout.kind == ControlKind::MultiLineEdit) return std::make_unique<MultiLineEdit>(site);
  if (site.layout.kind == ControlKind::Combo) return std::make_unique<Combo>(site);
  // Number and password edits end up here as well, and LineEdit tells them apart by kind().
  return std::make_unique<LineEdit>(site);
}

}  // namespace qalt::platform
