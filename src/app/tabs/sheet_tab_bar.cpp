/*
 * Keeps the sheet tabs in order, scrolls them so that the active one can be seen, and draws them.
 * No positions are stored: OffsetOfTab adds up the widths from the first visible tab, and
 * scrolling, searching and painting all rest on it. Adding and selecting change this state and
 * invalidate the bar, and Paint later reads it. Names and selected flags stay in the sheets, which
 * the tabs only point to.
 */
#include "app/tabs/sheet_tab_bar.h"

#include <algorithm>

#include "model/sheet.h"

namespace qalt {
namespace {

constexpr int kGap = 7;  // The slant of a tab, and the step from one to the next.
constexpr int kHeight = 15;

platform::LogFont TabFont(bool bold) {
  constexpr int kFontHeight = 14;
  return {.face = u"Tahoma",
          .height = kFontHeight,
          .weight = bold ? platform::kBoldWeight : platform::kNormalWeight};
}

}  // namespace

void SheetTabBar::AddTab(Sheet& sheet, Place place) {
  // Without an active tab there is nothing to insert before, so the tab is appended and selected.
  const bool inserts = active_ && place == Place::BeforeActive;
  const int index = inserts ? *active_ : count();
  tabs_.insert(tabs_.begin() + index, {&sheet});
  // Loading the font would slow the start, for a width that only a bar with some room needs.
  if (!IsRectEmpty(bounds)) MeasureTab(index);
  // An inserted tab does not change active_, so that number now means the new tab: with 2 active,
  // the new one is 2 and the former one 3.
  if (!inserts) SelectTab(index);
  Invalidate();
}

void SheetTabBar::DeleteTabs() {
  tabs_.clear();
  Reset();
}

void SheetTabBar::RemoveAllTabs() {
  DeleteTabs();
  Invalidate();
}

void SheetTabBar::Reset() {
  active_.reset();
  first_visible_ = 0;
}

void SheetTabBar::SelectTab(int index, OtherTabs others) {
  if (index < 0 || index >= count()) return;
  // With Keep, the other sheets stay selected and this one joins them.
  if (others == OtherTabs::Clear) {
    for (const Tab& tab : tabs_) tab.sheet->tab_selected = false;
  }
  active_ = index;
  tabs_[index].sheet->tab_selected = true;
  EnsureVisible(index);
  Invalidate();
}

void SheetTabBar::MeasureTab(int index) {
  platform::TextMeasurer& measurer = platform::ScreenMeasurer();
  // Measured in bold, the font of the active tab, so that widths and positions stay the same when
  // another tab is selected.
  measurer.SelectFont(TabFont(/*bold=*/true));
  tabs_[index].width = kGap + measurer.TextExtent(tabs_[index].sheet->name).width;
}

void SheetTabBar::EnsureVisible(int index) {
  // Scrolls back at once if the tab is before the first visible one, or else forward by single
  // tabs. That ends, as the first visible tab always counts as visible, even in a bar too narrow
  // for it.
  first_visible_ = std::min(first_visible_, index);
  while (index > LastVisibleTab()) ++first_visible_;
}

int SheetTabBar::LastVisibleTab() const {
  int last = first_visible_;
  while (last + 1 < count() && bounds.left + OffsetOfTab(last + 2) + kGap <= bounds.right) ++last;
  return last;
}

// The index may equal count(), which gives the end of the last tab. With widths of 40 and tab 2
// first, tab 4 is at 94 and tab 1 at -47.
int SheetTabBar::OffsetOfTab(int index) const {
  int distance = 0;
  for (int tab = std::min(index, first_visible_); tab < std::max(index, first_visible_); ++tab) {
    distance += kGap + tabs_[tab].width;
  }
  return index < first_visible_ ? -distance : distance;
}

// Any x left of the first visible tab also gives that tab; none is given only beyond the last.
std::optional<int> SheetTabBar::TabAtX(int x) const {
  for (int index = first_visible_; index < count(); ++index) {
    if (x <= bounds.left + OffsetOfTab(index + 1)) return index;
  }
  return std::nullopt;
}

void SheetTabBar::Paint(platform::DeviceContext& dc) const {
  const platform::ClipScope clip(dc, bounds);
  dc.DrawLine({bounds.left, bounds.top}, {bounds.right, bounds.top});
  // Each tab overlaps the one to its right, and the active one both of its neighbours.
  const int first = std::max(first_visible_ - 1, 0);
  // Looks one slant past the edge, and takes the last tab if the tabs end before that. An empty
  // bar gives -1, and the loop does not run.
  const int last = TabAtX(bounds.right + kGap).value_or(count() - 1);
  for (int index = last; index >= first; --index) {
    if (index != active_) DrawTab(dc, index);
  }
  // An empty optional compares as less than any number, so without an active tab the first test
  // already fails.
  if (active_ >= first && active_ <= last) DrawTab(dc, *active_);
}

void SheetTabBar::DrawTab(platform::DeviceContext& dc, int index) const {
  const Tab& tab = GetTab(index);
  const bool is_active = index == active_;
  const int left = bounds.left + OffsetOfTab(index);
  // With a left of 100 and a width of 47, the label runs from 107 to 154 and the top edge from 100
  // to 161. The next tab starts at 154, so the two share the slant.
  const platform::Rect label{left + kGap, bounds.top, left + kGap + tab.width,
                             bounds.top + kHeight - 1};
  const platform::Point corners[] = {{left, label.top},
                                     {label.right + kGap, label.top},
                                     {label.right, label.bottom - 1},
                                     {label.left, label.bottom - 1}};
  const bool is_lit = is_active || tab.sheet->tab_selected;
  dc.DrawPolygon(corners, is_lit ? platform::kWindowColor : platform::kButtonFaceColor);
  // Draws over the outline's top edge, so that the active tab opens into the sheet above it.
  if (is_active) dc.DrawLine(corners[0], corners[1], {platform::kWindowColor});
  dc.SelectFont(TabFont(is_active));
  dc.DrawCenteredText(label, tab.sheet->name);
}

}  // namespace qalt
