// What the active cell's rule shows on the sheet: the button of its list, and its input message.
#include <algorithm>

#include "app/active_cell.h"
#include "app/application.h"
#include "app/paint/drawing.h"
#include "model/foundation/text.h"

namespace qalt {

// Nothing when no button is to be seen.
std::optional<platform::Rect> Application::DropDownButtonRect() const {
  if (pointing_ || !ActiveCellHasDropDown() || !SelectionRectPixels()) return std::nullopt;
  const CellRange& range = ActiveSheet().selection.range;
  const auto [left, bottom] = PointOfCell({range.first_row + 1, range.last_column + 1});
  const int height = std::min(HeightOfRows(range.first_row, range.first_row + 1), kArrowButtonSize);
  return platform::Rect{left, bottom - height, left + kArrowButtonSize, bottom};
}

void Application::PaintDropDownButton(platform::DeviceContext& dc) {
  drop_down_button_ = DropDownButtonRect();
  if (drop_down_button_) DrawArrowButton(dc, *drop_down_button_);
}

void Application::EraseDropDownButton() {
  if (const auto painted = std::exchange(drop_down_button_, std::nullopt)) RepaintNow(*painted);
}

namespace {

constexpr int kTipDistance = 5;
constexpr int kWidestTip = 300;

// The text as it fits into the height at that width: whole, or cut short with an ellipsis.
std::u16string FitTipText(const std::u16string& text, const platform::LogFont& font, int width,
                          int height) {
  const auto fits = [&](const std::u16string& tried) {
    return platform::MainWindow::TipSize(tried, font, width).height <= height;
  };
  const auto shortened = [&](size_t length) {
    return std::u16string(TrimTrailingBlanks(std::u16string_view(text).substr(0, length))) +
           u"\u2026";
  };
  if (fits(text)) return text;
  size_t low = 0;
  size_t high = text.size();
  while (low < high) {
    const size_t middle = (low + high + 1) / 2;
    if (fits(shortened(middle))) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return shortened(low);
}

}  // namespace

// The tip goes below the active cell and to its right, as the rule's author expects; where there is
// no room for it there, it goes to the right, above or to the left, so that the cell stays in
// sight. Only when none of these has room does it cover the cell, and only when even the grid is
// too small is its text cut short.
void Application::ShowInputHelpTip() {
  const Sheet& sheet = ActiveSheet();
  const CellPosition at = sheet.selection.active_cell;
  if (!sheet.validations.HasInputMessage(at)) return HideInputHelpTip();

  const ValidationRule& rule = *sheet.validations.RuleForCell(at);
  const std::u16string text =
      (rule.input_title.empty() ? u"" : rule.input_title + u"\r\n\r\n") + rule.input_message;
  const platform::LogFont font = FontRecord{.face = u"Arial"}.ToLogFont();
  const platform::Rect& grid = layout_.cells_area;
  if (IsRectEmpty(grid)) return HideInputHelpTip();

  const CellRange area = MergedAreaOrCell(at);
  const platform::Point first = PointOfCell(area.first());
  const platform::Point last = PointOfCell({area.last_row + 1, area.last_column + 1});
  const auto placed = [&](platform::Size size, const platform::Rect& room) {
    const platform::Rect wanted = {last.x + kTipDistance, last.y + kTipDistance,
                                   last.x + kTipDistance + size.width,
                                   last.y + kTipDistance + size.height};
    return MoveRectInside(wanted, room);
  };
  const platform::Rect rooms[] = {
      {grid.left, last.y + kTipDistance, grid.right, grid.bottom},
      {last.x + kTipDistance, grid.top, grid.right, grid.bottom},
      {grid.left, grid.top, grid.right, first.y - kTipDistance},
      {grid.left, grid.top, first.x - kTipDistance, grid.bottom},
  };
  for (const platform::Rect& unclipped : rooms) {
    const platform::Rect room = IntersectRects(unclipped, grid);
    if (IsRectEmpty(room)) continue;
    const platform::Size size =
        platform::MainWindow::TipSize(text, font, std::min(kWidestTip, RectWidth(room)));
    if (size.width <= RectWidth(room) && size.height <= RectHeight(room)) {
      return window_->ShowTip(text, font, placed(size, room));
    }
  }
  const int width = std::min(kWidestTip, RectWidth(grid));
  const std::u16string fitting = FitTipText(text, font, width, RectHeight(grid));
  window_->ShowTip(fitting, font,
                   placed(platform::MainWindow::TipSize(fitting, font, width), grid));
}

}  // namespace qalt
