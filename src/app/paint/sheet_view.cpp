// The paint of the main window, from the outside in.
//
// Whatever is drawn at a place depends only on the cells around it: never on the area being
// painted, nor on how far the pane is scrolled. So any part may be painted alone, or be moved.
#include <algorithm>

#include "app/application.h"
#include "app/paint/outline_bars.h"
#include "app/tabs/sheet_tab_bar.h"
#include "app/view/view_pane.h"

namespace qalt {

// Brings the measures and the layout up to date, then either inverts just the change of the
// selection or paints the whole area, and at last records what the screen now shows.
void Application::PaintSheetView(platform::DeviceContext& dc, const platform::Rect& area) {
  if (!workbook_shown_) return dc.FillRect(area, platform::kWhite);
  Sheet& sheet = ActiveSheet();
  // Both come before any drawing, since the code below turns rows and columns into pixels through
  // them.
  PrepareColumnWidthCache(dc);
  LayoutView();

  if (sheet.repaint == Repaint::Selection) {
    DrawSelectionChange(dc);
  } else {
    dc.FillRect(area, platform::kWhite);
    PaintRowOutlineBar(dc, layout_.outline_bar.rows);
    PaintColumnOutlineBar(dc, layout_.outline_bar.columns);
    if (ShowsHeaders()) {
      PaintColumnHeaders(dc, area);
      PaintRowHeaders(dc, area);
    }
    PaintCellPanes(dc, area);
    // The marks invert the cells beneath them, so the cells must be complete by now.
    DrawSelectionMarks(dc);
    tabs_->PaintIfVisible(dc, area);
    tab_splitter_->PaintIfVisible(dc, area);
  }
  ShowInputHelpTip();

  // The next selection change erases its old marks by these copies. Taken before the drawing
  // above, they would make the old and the new selection equal, and the old marks would stay.
  sheet.repaint = Repaint::None;
  sheet.previous_selection = sheet.selection;
  if (pointing_) pointing_->previous_selection = pointing_->selection;
  // The scroll position and frozen length that the pixels on the screen belong to.
  for (const Axis axis : kBothAxes) {
    sheet.view[axis].first_painted = TopLeftCell()[axis];
    painted_frozen_lengths_[axis] = FrozenLength(axis);
  }
}

// Derives the width unit from the digit zero in the workbook's first font, then stores the zoomed
// pixel width of each column.
void Application::PrepareColumnWidthCache(platform::TextMeasurer& measurer) {
  constexpr int kPointsPerInch = 72;
  const FontRecord& record = workbook_->fonts[0];
  platform::LogFont font = record.ToLogFont();
  // A height of 200 twips is 10 points, which at 96 pixels per inch gives 13 pixels. The minus
  // sign asks for a character height rather than a cell height. The zoom is left out here, as
  // LinePixels applies it.
  font.height = -(record.height / kTwipsPerPoint * platform::kPixelsPerInch / kPointsPerInch);
  measurer.SelectFont(font);
  // At least one pixel, so that the factor cannot become zero when the text measures as nothing.
  DigitWidthFactor() = std::max(measurer.TextExtent(u"0").width, 1) / double{kWidthUnitsPerDigit};

  for (int column = 0; column < kColumnCount; ++column) {
    column_widths_[column] = LinePixels(Axis::Columns, column);
  }
}

void Application::PaintCellPanes(platform::DeviceContext& dc, const platform::Rect& area) {
  const platform::Rect& cells = layout_.cells_area;
  const PerAxis<AxisView>& view = ActiveSheet().view;
  // Where the scrolling cells begin. All panes meet at this point; without frozen lines it is the
  // corner of the cells area.
  const platform::Point split = PointOfCell(TopLeftCell());
  const auto paint = [&](const CellRange& range, const platform::Rect& rect) {
    // The pane keeps its full rectangle, and only the last argument is cut to the area, so
    // positions do not depend on what is being painted.
    PaintPane(dc, {range, rect}, IntersectRects(IntersectRects(rect, cells), area));
  };
  if (view.rows.frozen && view.columns.frozen) {
    paint(FrozenCornerPaneRange(), {cells.left, cells.top, split.x, split.y});
  }
  if (view.rows.frozen) paint(FrozenRowsPaneRange(), {split.x, cells.top, cells.right, split.y});
  if (view.columns.frozen) {
    paint(FrozenColumnsPaneRange(), {cells.left, split.y, split.x, cells.bottom});
  }
  paint(VisibleRange(), {split.x, split.y, cells.right, cells.bottom});

  // The dividing lines lie on the last pixel of the frozen panes, so they are drawn after the
  // panes, which would cover them.
  if (view.rows.frozen) {
    dc.FillRect(WithSpan(cells, Axis::Rows, split.y - 1, split.y), platform::kBlack);
  }
  if (view.columns.frozen) {
    dc.FillRect(WithSpan(cells, Axis::Columns, split.x - 1, split.x), platform::kBlack);
  }
}

}  // namespace qalt
