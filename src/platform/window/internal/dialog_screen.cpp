/*
 * Shows one page at a time, each in a Form that is built when the page is first shown and kept
 * until the screen goes. Run shows the first page and stays in the modal loop until End stores a
 * result and closes the screen. Apart from a few keys taken beforehand, the focused control is
 * offered a key first, and what it declines moves the focus, turns the page or becomes a command
 * for the page. Nearly everything reads current_, whose form must exist by then. Settle brings the
 * bounds, the form and the focus up to date after changes.
 */
#include "platform/window/internal/dialog_screen.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/window/internal/frame.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

constexpr int kTabsHeight = 19;
constexpr int kFloatingWidth = 64;

}  // namespace

DialogScreen::DialogScreen(std::span<Dialog* const> pages,
                           std::optional<std::u16string> sheet_caption)
    : pages_(pages), sheet_caption_(std::move(sheet_caption)), forms_(pages.size()) {}

// The pages outlive the screen, so their pointers to it and to its forms are cleared here, also
// for those that were never shown.
DialogScreen::~DialogScreen() {
  for (Dialog* page : pages_) {
    page->screen_ = nullptr;
    page->form_ = nullptr;
  }
}

Id DialogScreen::Run(int start_page) {
  // There must be at least one page, as otherwise the upper bound of the clamp would be below the
  // lower.
  ShowPage(std::clamp(start_page, 0, page_count() - 1));
  RunModal();
  return result_;
}

void DialogScreen::ShowPage(int index) {
  // On the first call there is no form yet to hide.
  if (forms_[current_]) form().widget().hide();
  current_ = index;
  if (!forms_[index]) {
    forms_[index] =
        std::make_unique<Form>(page().layout_, widget(), static_cast<ControlListener&>(*this));
    page().screen_ = this;
    page().form_ = &form();
    // Runs once for each page, and only after the page has its screen and form, which the handler
    // may need. A page that is shown again keeps its state.
    page().OnInit();
  }
  form().widget().show();
  Frame::Get().RefreshBars();
  Refresh();
}

void DialogScreen::TurnTo(int index, bool focus_tabs) {
  // Turning goes round: of 3 pages, -1 becomes 2 and 3 becomes 0.
  index = (index + page_count()) % page_count();
  if (index != current_) {
    page().OnLeave();
    ShowPage(index);
  }
  // While the form is inactive the focus is on the tabs, where Left and Right keep turning the
  // pages.
  form().SetActive(!focus_tabs);
}

void DialogScreen::End(Id result) {
  // A page that refuses to apply keeps the whole sheet open. A lone dialog is not asked here.
  if (IsSheet() && result == kOk && !ApplyPages()) return;
  result_ = result;
  Close();
}

bool DialogScreen::ApplyPages() {
  page().OnLeave();
  for (int i = 0; i < page_count(); ++i) {
    // A page without a form was never shown, so it has nothing to apply. The first page that
    // refuses is brought to the front, and those after it are not asked.
    if (forms_[i] && !pages_[i]->OnApply()) {
      ShowPage(i);
      form().SetActive(true);
      return false;
    }
  }
  return true;
}

Rect DialogScreen::FormBounds() {
  if (!IsFloating()) return {0, IsSheet() ? kTabsHeight : 0, area().right, area().bottom};
  // What is scrolled into view arrives at the bottom, so the top is the least in the way.
  const Point corner = form().corner.value_or(Point{area().right, 0});
  const Rect box{0, 0, kFloatingWidth, form().HeightFor(kFloatingWidth)};
  // The default corner puts the box outside and relies on this to bring it back: in an area 240
  // wide it starts at 240 and ends up one gap from the right edge.
  return MoveRectInside(OffsetRect(box, corner.x, corner.y),
                        DeflateRect(area(), theme::kGap, theme::kGap));
}

std::optional<std::u16string> DialogScreen::Title() const {
  if (IsSheet()) return sheet_caption_;
  return form().caption.empty() ? std::nullopt : std::optional(form().caption);
}

bool DialogScreen::Settle() {
  const QRect bounds = ToQt(FormBounds());
  // The height of a floating form can change with its content, so the bounds are worked out each
  // time, and before the form settles within them.
  if (form().widget().geometry() != bounds) {
    form().widget().setGeometry(bounds);
    Refresh();
  }
  if (!form().Settle()) return false;
  // A screen beneath another must not take the keyboard from it.
  if (IsOnTop()) TakeFocus();
  Refresh();
  return true;
}

void DialogScreen::TakeFocus() {
  if (form().active() && form().focus()) {
    form().focus()->KeyWidget().setFocus(Qt::PopupFocusReason);
  } else {
    Screen::TakeFocus();
  }
}

// The tabs of a sheet are the stop between the last control and the first.
void DialogScreen::MoveFocus(int direction) {
  if (form().active() && form().Advance(direction)) return;
  // Beyond the last control a sheet goes to its tabs, while a lone dialog enters its form again
  // from the other end. From the tabs, the same Enter leads back into the form.
  if (form().active() && IsSheet()) {
    form().SetActive(false);
  } else if (form().Enter(direction)) {
    form().SetActive(true);
  }
}

bool DialogScreen::HandleKey(const KeyPress& press) {
  if (press.key == Key::SoftLeft || press.key == Key::SoftRight) {
    // The edited text is reported before the command of the soft key is carried out. The key
    // itself is left to the caller.
    EndLabelEdit();
    return false;
  }
  if (press.key == Key::Help) {
    page().OnHelp();
    return true;
  }
  // Tested before the focused control gets the key, since a list would use up the Tab to finish
  // the editing of an item.
  if (IsSheet() && press.key == Key::Tab && press.control) {
    TurnTo(current_ + (press.shift ? -1 : 1), /*focus_tabs=*/false);
    return true;
  }
  // If the form sends Back to the focus and the control there declines it, the key is used up
  // without effect.
  const bool back_cancels = press.key == Key::Back && !form().sends_back_to_focus;
  Control* focus = form().active() ? form().focus() : nullptr;
  if (!back_cancels && focus && focus->HandleKey(press)) return true;

  switch (press.key) {
    case Key::Up: MoveFocus(-1); break;
    case Key::Down: MoveFocus(1); break;
    case Key::Tab: MoveFocus(press.shift ? -1 : 1); break;
    case Key::Left:
    case Key::Right:
      if (IsSheet()) TurnTo(current_ + (press.key == Key::Left ? -1 : 1), /*focus_tabs=*/true);
      break;
    case Key::Enter: PressLeftSoftKey(); break;
    default:
      if (back_cancels || press.key == Key::Escape) HandleCommand(kCancel);
  }
  return true;
}

void DialogScreen::PressLeftSoftKey() { Frame::Get().HandleKey({.key = Key::SoftLeft}); }

void DialogScreen::EndLabelEdit() {
  if (auto* list = dynamic_cast<LabelEditable*>(form().focus())) list->EndLabelEdit();
}

void DialogScreen::HandleCommand(Id id) {
  EndLabelEdit();
  const MenuItem* item = form().soft_keys.Find(id);
  // A grayed item does nothing, whether it is picked or its command is sent.
  if (item && !item->enabled) return;
  auto* button = form().Find<Clickable>(id);
  // A button is clicked only if no soft key has its id. Otherwise the command goes straight to the
  // page.
  if (button && !item) {
    button->Click();
  } else {
    OnClick(id);
  }
}

void DialogScreen::OnClick(Id button) {
  if (button == kOk) {
    page().OnOk();
  } else if (button == kCancel) {
    page().OnCancel();
  } else {
    page().OnCommand(button);
  }
}

void DialogScreen::OnSelectionChange(Id list) {
  // A spinner's height depends on its text.
  form().Change(list);
  page().OnSelectionChange(list);
}

void DialogScreen::Describe(automation::WindowDescription& description) {
  description = {.kind = automation::WindowKind::Dialog,
                 .dialog = page().layout_.id,
                 .caption = Title().value_or(std::u16string()),
                 .focus = form().active() && form().focus() ? form().focus()->id() : kNoId,
                 .controls = form().Describe()};
}

// Each tab has the width of its text, and an equal share of what is left over.
std::vector<Rect> DialogScreen::TabRects() const {
  std::vector<int> widths;
  int spare = area().right;
  for (const auto& page : pages_) {
    widths.push_back(theme::TextWidth(page->layout_.caption));
    spare -= widths.back();
  }
  std::vector<Rect> tabs;
  int left = 0;
  for (int i = 0; i < page_count(); ++i) {
    // Dividing the rest by the tabs still to come spreads the rounding, so the last tab ends
    // exactly at the edge: 50 spare pixels over 3 tabs give 16, 17 and 17.
    const int share = spare / (page_count() - i);
    spare -= share;
    tabs.push_back({left, 0, left + widths[i] + share, kTabsHeight});
    left = tabs.back().right;
  }
  return tabs;
}

void DialogScreen::PaintTabs(QPainter& painter) const {
  constexpr int kUnderline = 2;
  painter.fillRect(0, 0, area().right, kTabsHeight, ToQt(kWhite));
  painter.fillRect(0, kTabsHeight - 1, area().right, 1, ToQt(theme::kDivider));
  const std::vector<Rect> tabs = TabRects();
  for (int i = 0; i < page_count(); ++i) {
    const Rect& tab = tabs[i];
    if (i == current_) {
      if (!form().active()) theme::DrawPanel(painter, tab, theme::kAccentTint, theme::kAccent);
      painter.fillRect(tab.left, tab.bottom - kUnderline, RectWidth(tab), kUnderline,
                       ToQt(theme::kAccent));
    }
    theme::DrawLine(painter, {tab.left, tab.top, tab.right, tab.bottom - 1},
                    pages_[i]->layout_.caption,
                    i == current_ ? theme::kAccent : theme::kSecondaryText, theme::Align::Center);
  }
}

void DialogScreen::Paint(QPainter& painter) {
  if (IsFloating()) {
    theme::DrawPanel(painter, FromQt(form().widget().geometry()), theme::kSurface,
                     theme::kSecondaryText);
    return;
  }
  painter.fillRect(ToQt(area()), ToQt(theme::kSurface));
  if (IsSheet()) PaintTabs(painter);
}

void DialogScreen::OnPress(Point point) {
  if (!IsSheet()) return;
  const std::vector<Rect> tabs = TabRects();
  for (int i = 0; i < page_count(); ++i) {
    // A press on the current tab turns no page but moves the focus from the tabs into the form.
    if (PointInRect(tabs[i], point)) TurnTo(i, /*focus_tabs=*/false);
  }
}

}  // namespace qalt::platform
