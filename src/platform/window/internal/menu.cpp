/*
 * Runs a pop-up menu as a modal screen and hands back the id of the chosen item, or nothing.
 * MenuScreen owns the items and a stack of panels, the last of which takes the input; a Panel just
 * views its items and keeps their selection, row layout and scroll position. Opening a submenu
 * adds a panel, and Arrange then measures and places the whole stack, which has to happen before
 * rows can be located, scrolled or painted. Choosing an item without a submenu records its id and
 * closes the screen, which ends the wait in Run.
 */
#include "platform/window/internal/menu.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/window/event_loop.h"
#include "platform/window/internal/frame.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

constexpr int kEdge = 2;  // Between a panel's outline and its rows, and around the panel.
constexpr int kMarkWidth = 14;
constexpr int kSeparatorHeight = 5;
constexpr int kLeastWidth = 84;

// An item with an empty text is a separator, so it can never be chosen, even when enabled.
bool CanChoose(const MenuItem& item) { return item.enabled && !item.text.empty(); }

// One level of a menu, which scrolls when it is taller than the screen.
class Panel {
 public:
  Panel(std::span<const MenuItem> items, int selection) : items_(items), selection_(selection) {
    if (selection == kNoSelection) Step(1);
    for (const MenuItem& item : items) {
      natural_width_ = std::max(natural_width_, theme::TextWidth(item.text) + kTextInsets);
    }
  }

  std::span<const MenuItem> items() const { return items_; }
  int selection() const { return selection_; }
  const MenuItem* selected() const {
    return selection_ == kNoSelection ? nullptr : &items_[selection_];
  }
  const Rect& bounds() const { return bounds_; }

  // Wraps the rows for a panel of at least that width, and returns its size within the space.
  Size Measure(int least_width, const Rect& space) {
    // The space has the last word: a panel wider than it is narrowed, and its texts wrap.
    const int width = std::min(std::max(natural_width_, least_width), RectWidth(space));
    tops_ = {0};
    for (const MenuItem& item : items_) {
      int height = item.text.empty() ? kSeparatorHeight : theme::kRowHeight;
      // The natural width fits the widest text, so rows need extra height only below it. The row
      // height already includes one line, hence the subtraction.
      if (width < natural_width_ && !item.text.empty()) {
        height += theme::WrappedHeight(item.text, width - kTextInsets) - theme::LineHeight();
      }
      tops_.push_back(tops_.back() + height);
    }
    return {width, std::min(tops_.back() + 2 * kEdge, RectHeight(space))};
  }

  // Needs the offsets from a Measure with the same space. Selecting again brings the selected row
  // back into view under the new size.
  void Place(const Rect& bounds) {
    bounds_ = bounds;
    Select(selection_);
  }

  void Select(int index) {
    selection_ = index;
    if (index == kNoSelection) return;
    // A glimpse of the next row shows that there is more.
    const int glimpse = theme::kRowHeight / 2;
    // The bottom of the row sets the least offset and its top the greatest. If rows were 20 high
    // and the view 100, a row from 100 to 120 would need an offset of at least 120 + 10 - 100 =
    // 30. The top is applied last, so it wins in a view too low for both.
    offset_ = std::max(offset_, tops_[index + 1] + glimpse - RectHeight(View()));
    offset_ = std::min(offset_, tops_[index] - glimpse);
    // Moves by nothing, just to clamp the offset: the first and last rows have no neighbour to
    // glimpse.
    Scroll(0);
  }

  // To the next item that can be chosen, wrapping around.
  void Step(int direction) {
    const int count = static_cast<int>(items_.size());
    // Going up with no selection starts from 0, so that the first row tried is the last: with 5
    // rows, (0 - 1 + 5) % 5 = 4.
    int index = selection_ == kNoSelection && direction < 0 ? 0 : selection_;
    // One full round ends at the starting row. If nothing can be chosen, the selection stays as it
    // was, and an empty panel never reaches the division by count.
    for (int tried = 0; tried < count; ++tried) {
      index = (index + direction + count) % count;
      if (!CanChoose(items_[index])) continue;
      selection_ = index;
      return;
    }
  }

  // By at most so many rows, without wrapping.
  void Jump(int rows) {
    const int direction = rows < 0 ? -1 : 1;
    const int start = selection_;
    for (int i = start + direction; i >= 0 && i < std::ssize(items_); i += direction) {
      // Keeps the farthest row in reach that can be chosen. Separators and disabled rows count
      // towards the distance: from row 2, a jump of 3 reaches row 5, or row 4 if 5 is disabled.
      if (std::abs(i - start) <= std::abs(rows) && CanChoose(items_[i])) selection_ = i;
    }
  }

  int RowsPerPage() const { return RectHeight(View()) / theme::kRowHeight; }

  void Scroll(int distance) {
    // The inner maximum keeps the upper limit at 0 when all rows fit, as clamp needs limits in
    // order.
    offset_ = std::clamp(offset_ + distance, 0, std::max(0, tops_.back() - RectHeight(View())));
  }

  // In the screen's coordinates after scrolling, so the result may lie outside the view.
  Rect RowRect(int index) const {
    const Rect view = View();
    const int top = view.top - offset_;
    return {view.left, top + tops_[index], view.right, top + tops_[index + 1]};
  }

  std::optional<int> ItemAt(Point point) const {
    for (int i = 0; i < std::ssize(items_); ++i) {
      if (PointInRect(RowRect(i), point) && CanChoose(items_[i])) return i;
    }
    return std::nullopt;
  }

  void Paint(QPainter& painter, bool is_innermost) const {
    constexpr QColor kShadow(0, 0, 0, 36);
    painter.fillRect(ToQt(OffsetRect(bounds_, 1, 1)), kShadow);
    theme::DrawPanel(painter, bounds_, kWhite, theme::kSecondaryText);
    // Rows scrolled halfway out would otherwise paint over the panel's edge.
    painter.setClipRect(ToQt(View()));
    for (int i = 0; i < std::ssize(items_); ++i) {
      if (RectsOverlap(RowRect(i), View())) PaintRow(painter, i, is_innermost);
    }
    painter.setClipping(false);
    theme::DrawScrollThumb(painter, View(), offset_, tops_.back());
  }

 private:
  // An edge and a mark column on both sides, 2 * (2 + 14) = 32. Measure wraps texts to the width
  // that this leaves, which has to match the text rectangle in PaintRow.
  static constexpr int kTextInsets = 2 * (kEdge + kMarkWidth);

  Rect View() const { return DeflateRect(bounds_, kEdge, kEdge); }

  void PaintRow(QPainter& painter, int index, bool is_innermost) const {
    const MenuItem& item = items_[index];
    const Rect row = RowRect(index);
    if (item.text.empty()) {
      painter.fillRect(ToQt(DeflateRect(row, theme::kGap, kSeparatorHeight / 2)),
                       ToQt(theme::kDivider));
      return;
    }
    Color color = item.enabled ? theme::kText : theme::kDisabledText;
    if (index == selection_) {
      // The full accent marks the panel that has the input; its parents show the way to it in the
      // tint.
      painter.fillRect(ToQt(row), ToQt(is_innermost ? theme::kAccent : theme::kAccentTint));
      if (is_innermost) color = kWhite;
    }
    const Rect text = DeflateRect(row, kMarkWidth, 0);
    theme::DrawWrapped(painter, text, item.text, color);
    if (item.checked)
      theme::DrawCheckMark(painter, {row.left, row.top, text.left, row.bottom}, color);
    if (!item.items.empty()) {
      theme::DrawArrow(painter, {text.right, row.top, row.right, row.bottom},
                       theme::Direction::Right, color);
    }
  }

  // Not owned. The outermost panel views MenuScreen's items and a submenu those nested in its
  // parent's item, so they must stay unchanged while the panels exist.
  std::span<const MenuItem> items_;
  int selection_;
  int natural_width_ = kLeastWidth;
  std::vector<int> tops_;  // Of each row, and the bottom of the last.
  Rect bounds_;
  int offset_ = 0;
};

class MenuScreen final : public Screen {
 public:
  // It belongs to a field when one is given, and else to the soft key.
  MenuScreen(std::vector<MenuItem> items, int selection, Key soft_key, const QWidget* field)
      : items_(std::move(items)), soft_key_(soft_key), field_(field) {
    // Views the member, since the parameter has been moved from by now.
    panels_.emplace_back(items_, selection);
    Arrange();
  }

  // Blocks until the screen is closed. The result is empty unless an item without a submenu was
  // chosen.
  std::optional<Id> Run() {
    RunModal();
    return choice_;
  }

  // Returns true for every key, so that soft keys and Help do not go on to the frame by
  // themselves. The outermost panel is never popped, so there is always a last one.
  bool HandleKey(const KeyPress& press) override {
    Panel& panel = panels_.back();
    const int count = static_cast<int>(panel.items().size());
    switch (press.key) {
      case Key::Up: panel.Step(-1); break;
      case Key::Down: panel.Step(1); break;
      case Key::PageUp: panel.Jump(-panel.RowsPerPage()); break;
      case Key::PageDown: panel.Jump(panel.RowsPerPage()); break;
      case Key::Home: panel.Jump(-count); break;
      case Key::End: panel.Jump(count); break;
      case Key::Enter: Choose(); break;
      case Key::Character:
        if (press.text == u" ") Choose();
        break;
      case Key::Right:
        // Right opens submenus but never chooses a command.
        if (panel.selected() && !panel.selected()->items.empty()) Choose();
        break;
      case Key::Left:
        if (panels_.size() > 1) panels_.pop_back();
        break;
      case Key::Back:
      case Key::Escape:
        if (panels_.size() == 1) Close();
        if (panels_.size() > 1) panels_.pop_back();
        break;
      case Key::SoftLeft:
      case Key::SoftRight: PressSoftKey(press.key); break;
      default: break;
    }
    // Step and Jump change just the index; this scrolls the row into view.
    panels_.back().Select(panels_.back().selection());
    ShowSelection();
    return true;
  }

  void HandleCommand(Id id) override {
    CloseAndThen([id] { Frame::Get().top()->HandleCommand(id); });
  }

  void HandleClose() override {
    CloseAndThen([] { Frame::Get().top()->HandleClose(); });
  }

  void Describe(automation::WindowDescription& description) override {
    description.menu.assign(panels_.back().items().begin(), panels_.back().items().end());
    description.menu_selection = panels_.back().selection();
  }

 private:
  // Close merely sets a flag, and the menu is still the top screen until RunModal removes it.
  // Called directly, the next step would find this menu on top instead of the screen below.
  void CloseAndThen(std::function<void()> next) {
    Close();
    PostCall(std::move(next));
  }

  // At a field, the left soft key chooses and the right one cancels. Otherwise the menu's own key
  // closes it again, and the other key closes it and then acts as if no menu had been open.
  void PressSoftKey(Key key) {
    if (field_ && key == Key::SoftLeft) {
      Choose();
    } else if (field_ || key == soft_key_) {
      Close();
    } else {
      CloseAndThen([key] { Frame::Get().HandleKey({.key = key}); });
    }
  }

  void Choose() {
    const MenuItem* item = panels_.back().selected();
    if (!item) return;
    if (item->items.empty()) {
      choice_ = item->id;
      Close();
    } else {
      // The item lies among the menu's items, not in panels_, so it stays valid when the vector
      // grows.
      panels_.emplace_back(item->items, kNoSelection);
      Arrange();
    }
  }

  void ShowSelection() {
    const MenuItem* item = panels_.back().selected();
    // Gives assistive tools the selected text, as the rows are painted and are not widgets.
    widget().setAccessibleName(item ? ToQt(item->text) : QString());
    Refresh();
  }

  Rect Space() const { return DeflateRect(area(), kEdge, kEdge); }

  static Rect At(int left, int top, Size size) {
    return {left, top, left + size.width, top + size.height};
  }

  Rect PlaceOutermost(Panel& panel) const {
    const Rect space = Space();
    if (field_) {
      const QWidget* window = field_->window();
      // The field and this screen have different parents, so the position goes by way of their
      // common window.
      const QPoint at = widget().mapFrom(window, field_->mapTo(window, QPoint()));
      return At(at.x(), at.y() + field_->height(), panel.Measure(field_->width(), space));
    }
    const Size size = panel.Measure(0, space);
    // Starts at or beyond the bottom corner on purpose; Arrange moves the rectangle back inside
    // the space, and so into that corner.
    return At(soft_key_ == Key::SoftLeft ? space.left : space.right, space.bottom, size);
  }

  // A submenu stands on the side of its parent that faces the middle of the screen.
  Rect PlaceSubmenu(Panel& panel, const Panel& parent) const {
    const Size size = panel.Measure(0, Space());
    const Rect row = parent.RowRect(parent.selection());
    // Raising the panel by its edge lines up its first row with the parent's: for a row at 50 it
    // starts at 48, and its rows at 50.
    return At(soft_key_ == Key::SoftLeft ? row.right : row.left - size.width, row.top - kEdge,
              size);
  }

  void Arrange() {
    // From the outermost inwards, because a submenu is placed by its parent's selected row, which
    // is known once the parent has been placed and scrolled.
    for (size_t i = 0; i < panels_.size(); ++i) {
      Panel& panel = panels_[i];
      panel.Place(MoveRectInside(
          i == 0 ? PlaceOutermost(panel) : PlaceSubmenu(panel, panels_[i - 1]), Space()));
    }
  }

  void Paint(QPainter& painter) override {
    for (const Panel& panel : panels_) panel.Paint(painter, &panel == &panels_.back());
  }

  // A press outside the innermost panel first closes submenus down to the panel it hits. Outside
  // them all it closes the menu; on a separator or disabled row it chooses nothing.
  void OnPress(Point point) override {
    while (panels_.size() > 1 && !PointInRect(panels_.back().bounds(), point)) panels_.pop_back();
    if (!PointInRect(panels_.back().bounds(), point)) {
      Close();
    } else if (const std::optional<int> index = panels_.back().ItemAt(point)) {
      panels_.back().Select(*index);
      Choose();
    }
    ShowSelection();
  }

  // Leaves the selection where it is, even out of view; the next key scrolls back to it.
  void OnScroll(int distance) override {
    panels_.back().Scroll(distance);
    Refresh();
  }

  void OnResize() override { Arrange(); }

  const std::vector<MenuItem> items_;
  const Key soft_key_;
  // Null for a soft key's menu.
  const QWidget* field_;
  std::vector<Panel> panels_;
  std::optional<Id> choice_;
};

}  // namespace

std::optional<Id> RunSoftKeyMenu(std::vector<MenuItem> items, Key soft_key) {
  return MenuScreen(std::move(items), kNoSelection, soft_key, nullptr).Run();
}

std::optional<int> RunChoiceMenu(std::span<const ListItem> items, int selection,
                                 const QWidget& field) {
  if (items.empty()) return std::nullopt;
  std::vector<MenuItem> choices;
  for (const ListItem& item : items) {
    const int index = static_cast<int>(choices.size());
    // An empty text would make a separator.
    choices.push_back(
        {.text = item.text.empty() ? u" " : item.text, .id = index, .checked = index == selection});
  }
  // The ids given above are the indexes, so the chosen id converts straight back to one.
  const auto choice = MenuScreen(std::move(choices), selection, Key::SoftLeft, &field).Run();
  return choice ? std::optional(choice->value()) : std::nullopt;
}

}  // namespace qalt::platform
