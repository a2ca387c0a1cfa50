// The list box, with its icons, its second column and the editing of an item in place.
#include <QAbstractListModel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

#include "platform/window/internal/controls/control.h"
#include "platform/window/internal/line_edit.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

// HandleKey divides the widget's height by this number to find how many rows make a page, so it
// must stay the height that the delegate's sizeHint reports.
constexpr int kItemHeight = 16;
constexpr int kIconWidth = 12;

// The shapes are given relative to the center, hence the translation, and save and restore keep it
// and the pens from the rest of the row. Any icon but File gets the folder, with an arrow added
// for Parent, so the caller has to keep ItemIcon::None away.
void DrawItemIcon(QPainter& painter, QPointF center, ItemIcon icon) {
  constexpr Color kFolderFill{248, 204, 96};
  constexpr Color kFolderEdge{176, 128, 24};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(center);
  if (icon == ItemIcon::File) {
    painter.setPen(ToQt(theme::kSecondaryText));
    painter.setBrush(ToQt(kWhite));
    painter.drawPolygon(
        QPolygonF({{-4.5, -5.5}, {1.5, -5.5}, {4.5, -2.5}, {4.5, 5.5}, {-4.5, 5.5}}));
    painter.setPen(ToQt(theme::kAccent));
    painter.drawLines(QList<QLineF>{{-2, -0.5, 2, -0.5}, {-2, 2.5, 2, 2.5}});
  } else {
    painter.setPen(ToQt(kFolderEdge));
    painter.setBrush(ToQt(kFolderFill));
    painter.drawPolygon(QPolygonF(
        {{-5.5, -4.5}, {-1.5, -4.5}, {-0.5, -3.5}, {5.5, -3.5}, {5.5, 4.5}, {-5.5, 4.5}}));
  }
  if (icon == ItemIcon::Parent) {
    painter.setPen(ToQt(theme::kText));
    painter.drawLines(QList<QLineF>{{0, -1.5, 0, 2.5}, {0, -1.5, -2, 0.5}, {0, -1.5, 2, 0.5}});
  }
  painter.restore();
}

// Holds no copy of the items, only a reference to the list that has them. A change to them
// therefore reaches the view only through Reload.
class ItemModel final : public QAbstractListModel {
 public:
  explicit ItemModel(const ItemList& list) : list_(list) {}

  // Nothing stands between the two calls because the items have already changed by then. The reset
  // makes the view ask for the rows again and lose its current index, which Settle sets anew.
  void Reload() {
    beginResetModel();
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : list_.count();
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !list_.Has(index.row())) return {};
    return ToQt(list_.items()[index.row()].text);
  }

 private:
  const ItemList& list_;
};

// Takes the selection and the focus from the Chooser, not from the state that the view passes in
// the option.
class ItemPainter final : public QStyledItemDelegate {
 public:
  explicit ItemPainter(const Chooser& list) : list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& /*option*/,
                 const QModelIndex& /*index*/) const override {
    return {1, kItemHeight};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The view may still ask for a row that has gone from the items but awaits the next Reload.
    if (!list_.Has(index.row())) return;
    const ListItem& item = list_.items()[index.row()];
    const bool is_selected = index.row() == list_.selection();
    const bool is_lit = is_selected && list_.focused();
    if (is_selected)
      painter->fillRect(option.rect, ToQt(is_lit ? theme::kAccent : theme::kDivider));

    // The text gets what the other parts leave. An icon takes its 12 pixels and a gap from the
    // left, and a detail 30 pixels wide takes 30 and a gap from the right.
    Rect text = DeflateRect(FromQt(option.rect), theme::kGap, 0);
    if (item.icon != ItemIcon::None) {
      const Rect icon{text.left, text.top, text.left + kIconWidth, text.bottom};
      DrawItemIcon(*painter, QRectF(ToQt(icon)).center(), item.icon);
      text.left = icon.right + theme::kGap;
    }
    if (!item.detail.empty()) {
      theme::DrawLine(*painter, text, item.detail, is_lit ? kWhite : theme::kSecondaryText,
                      theme::Align::Right);
      text.right -= theme::TextWidth(item.detail) + theme::kGap;
    }
    const Color color = list_.enabled ? theme::kText : theme::kDisabledText;
    theme::DrawLine(*painter, text, item.text, is_lit ? kWhite : color);
  }

 private:
  const Chooser& list_;
};

// The Chooser holds the items and the selection, and the QListView only lays them out and scrolls.
// The label is a child of the viewport as well as a member; members go before the base classes, so
// it has left its parent when the view deletes its children.
class List final : public QListView, public Chooser, public LabelEditable {
 public:
  explicit List(const ControlSite& site)
      : QListView(&site.parent), Chooser(site), model_(*this), painter_(*this), label_(viewport()) {
    setModel(&model_);
    setItemDelegate(&painter_);
    setUniformItemSizes(true);
    setFrameShape(NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling would carry the border along.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, [this] { viewport()->update(); });
    MakePlain(label_);
    label_.hide();
  }

  QWidget& Widget() override { return *this; }
  // DialogScreen::TakeFocus gives the keyboard to the widget returned here, which is how it gets
  // to the label during an edit.
  QWidget& KeyWidget() override { return edited_ ? static_cast<QWidget&>(label_) : *this; }
  int NaturalWidth() const override { return 0; }

  bool HandleKey(const KeyPress& press) override {
    if (edited_) return HandleLabelKey(press);
    // A page is one row less than fits, so that a row stays in sight: a height of 100 holds 6 rows
    // and gives a page of 5.
    const int page = std::max(1, height() / kItemHeight - 1);
    switch (press.key) {
      // At the first item this returns false, and the dialog then moves the focus to the control
      // before the list. Down does likewise at the last item, while the page keys, Home and End
      // are used up even if nothing moves.
      case Key::Up: return Step(-1);
      case Key::Down: return Step(1);
      case Key::PageUp: Step(-page); return true;
      case Key::PageDown: Step(page); return true;
      case Key::Home: Step(-count()); return true;
      case Key::End: Step(count()); return true;
      case Key::Enter: listener().OnActivate(id()); return true;
      default: return false;
    }
  }

  // The view follows the items only once, however many of them a handler changes.
  bool Settle() override {
    // The flag is cleared before the work, so a change that happens during it leaves the list
    // marked for another turn.
    if (!std::exchange(is_stale_, false)) return false;
    model_.Reload();
    setCurrentIndex(model_.index(selection()));
    scrollTo(model_.index(selection()));
    // This has to follow the reload and the scrolling, since visualRect tells where the row is in
    // the viewport at this moment.
    if (edited_) label_.setGeometry(visualRect(model_.index(*edited_)).adjusted(2, 1, -2, -1));
    return true;
  }

  void BeginLabelEdit(int index, std::u16string_view text, int limit) override {
    if (!Has(index)) return;
    Select(index);
    edited_ = index;
    if (limit > 0) label_.setMaxLength(limit);
    label_.setText(ToQt(text));
    label_.selectAll();
    label_.show();
  }

  // The edit is closed before it is reported, so the handler finds no edit under way and may begin
  // another. Without an edit this does nothing, and callers need not check first.
  void EndLabelEdit() override {
    if (const auto index = CloseLabel()) {
      listener().OnLabelEdited(id(), *index, label_.text().toStdU16String());
    }
  }

 private:
  // Returns whether the selection moved.
  bool Step(int rows) {
    if (count() == 0 || (selection() == kNoSelection && rows == -1)) return false;
    // Moves past an end stop there: from item 8 of 10, a page of 5 asks for 13 and gets 9.
    const int target = std::clamp(selection() + rows, 0, count() - 1);
    if (target == selection()) return false;
    Choose(target);
    return true;
  }

  std::optional<int> CloseLabel() {
    // The focus goes back to the list before the label is hidden, or Qt would pick another widget
    // for it. Escape calls this directly, and so drops the text without a report.
    if (label_.hasFocus()) setFocus();
    label_.hide();
    return std::exchange(edited_, std::nullopt);
  }

  bool HandleLabelKey(const KeyPress& press) {
    switch (press.key) {
      case Key::Escape: CloseLabel(); return true;
      case Key::Enter:
      case Key::Up:
      case Key::Down:
      case Key::Tab: EndLabelEdit(); return true;
      default: SendKeyTo(label_, press); return true;
    }
  }

  void OnItemsChanged() override { is_stale_ = true; }
  void OnSelected() override { is_stale_ = true; }
  void OnFocusChange() override { viewport()->update(); }

  void resizeEvent(QResizeEvent* event) override {
    QListView::resizeEvent(event);
    is_stale_ = true;
  }

  void mousePressEvent(QMouseEvent* event) override {
    // The row is looked up first, because the handler that hears of the finished edit may change
    // the items. Below the last item the row is -1.
    const int index = indexAt(event->pos()).row();
    EndLabelEdit();
    Choose(index);
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (selected() && indexAt(event->pos()).row() == selection()) listener().OnActivate(id());
  }

  // These two stay empty to keep the view's own selecting by dragging out of the way of the
  // Chooser's selection.
  void mouseMoveEvent(QMouseEvent* /*event*/) override {}
  void mouseReleaseEvent(QMouseEvent* /*event*/) override {}

  void paintEvent(QPaintEvent* event) override {
    QListView::paintEvent(event);
    QPainter painter(viewport());
    const Rect bounds = FromQt(viewport()->rect());
    const QScrollBar& bar = *verticalScrollBar();
    // The last argument is the length of the whole content. Ten rows in a viewport 100 high give a
    // maximum of 60, a track of 98 and a length of 158, so at the value 60 the thumb is at the
    // very end.
    theme::DrawScrollThumb(painter, DeflateRect(bounds, 1, 1), bar.value(),
                           RectHeight(bounds) - 2 + bar.maximum());
    // The lit item is mark enough, when there is one.
    theme::DrawFieldBorder(painter, bounds, focused() && !selected(), isEnabled());
  }

  ItemModel model_;
  ItemPainter painter_;
  QLineEdit label_;
  std::optional<int> edited_;
  bool is_stale_ = false;
};

}  // namespace

std::unique_ptr<Control> MakeList(const ControlSite& site) { return std::make_unique<List>(site); }

}  // namespace qalt::platform
