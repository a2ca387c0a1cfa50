// What the active cell's rule shows on the sheet: the button of its list, and its input message.
#include <algorithm>

#include "app/active_cell.h"
#include "app/application.h"
#include "app/paint/drawing.h"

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

void Application::ShowInputHelpTip() {
  constexpr int kDistance = 5;
  constexpr int kWidest = 300;
  const Sheet& sheet = ActiveSheet();
  const CellPosition at = sheet.selection.active_cell;
  if (!sheet.validations.HasInputMessage(at)) return HideInputHelpTip();

  const ValidationRule& rule = *sheet.validations.RuleForCell(at);
  const std::u16string text =
      (rule.input_title.empty() ? u"" : rule.input_title + u"\r\n\r\n") + rule.input_message;
  const platform::LogFont font = FontRecord{.face = u"Arial"}.ToLogFont();
  const platform::Rect& grid = layout_.work_area;
  const platform::Size size =
      platform::MainWindow::TipSize(text, font, std::min(kWidest, RectWidth(grid)));
  const platform::Point corner = PointOfCell({at.row + 1, at.column + 1});
  const platform::Rect wanted = platform::OffsetRect({0, 0, size.width, size.height},
                                                     corner.x + kDistance, corner.y + kDistance);
  window_->ShowTip(text, font, MoveRectInside(wanted, grid));
}

}  // namespace qalt
