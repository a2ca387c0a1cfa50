// The cells of one pane: backgrounds, gridlines, borders, icons, merged areas and filter buttons.
//
// A cell's last pixels to the right and below are its gridlines. Fills and borders also take the
// gridlines of the cells above and to the left.
#include <algorithm>

#include "app/application.h"
#include "app/paint/drawing.h"
#include "app/paint/painted_row.h"
#include "app/view/view_pane.h"
#include "resources/bitmaps.h"

namespace qalt {
namespace {

using platform::Color;
using platform::DeviceContext;
using platform::Rect;

constexpr Color kGridlineColor = platform::kLightGray;
constexpr Color kActiveFilterColor{0, 0, 255};

bool HasNoFillColor(const CellFormat& format) {
  return format.HasNoFillColor(CurrentWorkbook().palette.size);
}

// Nothing for white. Every pattern is drawn solid.
std::optional<Color> FillColor(const CellFormat& format) {
  // White counts as no fill, so PaintCellBackground leaves the row's gridline showing under such a
  // cell.
  if (format.GetFillPattern() == kNoFill || format.pattern_color() == kWhiteIndex) return {};
  return Application::PaletteColor(format.pattern_color());
}

// A cell that starts at 10, 20 gives a rectangle from 9, 19, which holds the last pixels of the
// cells to the left and above.
Rect WithLeadingGridlines(const Rect& cell) {
  return {cell.left - 1, cell.top - 1, cell.right, cell.bottom};
}

Rect RightGridline(const Rect& cell) { return {cell.right - 1, cell.top, cell.right, cell.bottom}; }

// A border between two cells may belong to either.
bool HasBorder(CellPosition at, Edge edge) {
  const Sheet& sheet = ActiveSheet();
  const auto [row, column] = at;
  // Each case looks at the cell's own side and then at the facing side of its neighbour, unless
  // the sheet ends there. A border stored on either cell is thus found from both.
  switch (edge) {
    case Edge::Left:
      return sheet.GetCellLeftBorderStyle(at) ||
             (column > 0 && sheet.GetCellRightBorderStyle({row, column - 1}));
    case Edge::Right:
      return sheet.GetCellRightBorderStyle(at) ||
             (column < kLastColumn && sheet.GetCellLeftBorderStyle({row, column + 1}));
    case Edge::Top:
      return sheet.GetCellTopBorderStyle(at) ||
             (row > 0 && sheet.GetCellBottomBorderStyle({row - 1, column}));
    case Edge::Bottom:
      return sheet.GetCellBottomBorderStyle(at) ||
             (row < kLastRow && sheet.GetCellTopBorderStyle({row + 1, column}));
  }
  return false;
}

std::optional<BitmapId> TaskIconBitmapId(TaskIcon icon) {
  switch (icon) {
    case TaskIcon::None: return std::nullopt;
    // Leaves the switch for the shared return below, which also serves an icon that has no case.
    case TaskIcon::Ok: break;
    case TaskIcon::Cancel: return BitmapId::Cancel;
    case TaskIcon::Picture: return BitmapId::Picture;
    case TaskIcon::Sound: return BitmapId::Sound;
    case TaskIcon::Chart: return BitmapId::Chart;
    case TaskIcon::Goto: return BitmapId::Goto;
    case TaskIcon::Web: return BitmapId::Web;
    case TaskIcon::Email: return BitmapId::Email;
    case TaskIcon::ComboBox: return BitmapId::ComboBox;
  }
  return BitmapId::Ok;
}

void DrawBitmapResource(DeviceContext& dc, platform::Point at, BitmapId bitmap) {
  dc.DrawBitmap(at, LoadBitmap(bitmap));
}

void PaintTaskIcon(DeviceContext& dc, CellPosition at, const Rect& cell) {
  const TaskIcon icon = CurrentWorkbook().GetCellTaskIcon(ActiveSheet().index, at);
  if (const std::optional<BitmapId> bitmap = TaskIconBitmapId(icon)) {
    // The icon hangs from the top right corner, so in a cell narrower than the icon the clip cuts
    // off its left part.
    const platform::ClipScope clip(dc, cell);
    DrawBitmapResource(dc, {cell.right - kIconSize, cell.top}, *bitmap);
  }
}

int FilterButtonWidth(const Rect& cell) { return std::min(RectWidth(cell), kArrowButtonSize); }
int FilterButtonHeight(const Rect& cell) { return std::min(RectHeight(cell), kArrowButtonSize); }

void PaintFilterArrows(DeviceContext& dc, const ShownLine& header,
                       std::span<const ShownLine> columns) {
  const AutoFilter& filter = ActiveSheet().auto_filter;
  for (const ShownLine& column : columns) {
    // Criteria count from the filter's first column: with a range from column 2, column 5 has
    // index 3. A column without a criterion gets no button.
    const int index = column.line - filter.range.first_column;
    if (!filter.criteria.HasIndex(index)) continue;
    const Rect cell{column.start, header.start, column.end, header.end};
    const bool is_filtering = filter.criteria[index].kind != FilterKind::All;
    DrawArrowButton(dc,
                    {cell.right - FilterButtonWidth(cell), cell.top, cell.right,
                     cell.top + FilterButtonHeight(cell)},
                    is_filtering ? kActiveFilterColor : platform::kBlack);
  }
}

// The pane's lines that can leave a mark in the area, which those just outside it can.
std::vector<ShownLine> LinesNear(Axis axis, const ViewPane& pane, const Rect& area) {
  // Lines that merely touch the area are kept, because fills and borders reach one pixel back: a
  // column that starts just at the area's right end can still colour its last pixel.
  std::vector<ShownLine> lines = App().ShownLines(axis);
  std::erase_if(lines, [&](const ShownLine& shown) {
    return !pane.range.ContainsLine(axis, shown.line) || shown.end < Start(area, axis) ||
           shown.start > End(area, axis);
  });
  return lines;
}

}  // namespace

void Application::PaintPane(DeviceContext& dc, const ViewPane& pane, const Rect& area) {
  if (IsRectEmpty(area)) return;
  const std::vector<ShownLine> rows = LinesNear(Axis::Rows, pane, area);
  const std::vector<ShownLine> columns = LinesNear(Axis::Columns, pane, area);
  if (rows.empty() || columns.empty()) return;

  std::array<int, kColumnCount + 1> column_starts{};
  // Works back from the first shown column, so that every column has a place, even those scrolled
  // out. If column 5 starts at 100 and the five before it take 200, column 0 starts at -100. Text
  // that flows in from outside the pane needs these places.
  column_starts[0] = columns[0].start - WidthOfColumns(0, columns[0].line);
  for (int column = 0; column < kColumnCount; ++column) {
    column_starts[column + 1] = column_starts[column] + column_widths_[column];
  }

  const Sheet& sheet = ActiveSheet();
  const platform::ClipScope clip(dc, area);
  // The context may hold any font by now, so the first text has to select its own.
  cached_text_font_.reset();
  // Within a row the order matters. Fills cover the gridlines, texts go over the fills, and the
  // decorations come last because they need the overflow marks that the texts leave in the row. A
  // row's fills and top borders also reach the last pixel of the row above, so rows go from top to
  // bottom.
  for (const ShownLine& shown : rows) {
    PaintedRow row{shown, columns, column_starts};
    if (sheet.show_gridlines) {
      dc.FillRect({columns.front().start, shown.end - 1, columns.back().end, shown.end},
                  kGridlineColor);
    }
    PaintCellBackground(dc, row);
    PaintRowTexts(dc, row);
    PaintRowDecorations(dc, row);
  }

  const CellRange painted{rows.front().line, columns.front().line, rows.back().line,
                          columns.back().line};
  // Merged areas come after all the rows, as they paint over the fills, gridlines and borders of
  // the cells they hide.
  for (const CellRange& merged : sheet.merged_areas) {
    if (merged.Intersects(painted)) PaintMergedArea(dc, merged, pane, painted);
  }
  const auto header = std::ranges::find(rows, sheet.auto_filter.range.first_row, &ShownLine::line);
  // The buttons go on last, over the header cells, and only if the filter's first row is among the
  // painted ones.
  if (sheet.auto_filter.on && header != rows.end()) PaintFilterArrows(dc, *header, columns);
}

void Application::PaintCellBackground(DeviceContext& dc, const PaintedRow& row) const {
  for (const ShownLine& column : row.columns) {
    if (const auto color = FillColor(ActiveSheet().EffectiveFormat({row.row.line, column.line}))) {
      dc.FillRect(WithLeadingGridlines(row.RectOfColumns(column.line, column.line)), *color);
    }
  }
}

void Application::PaintRowTexts(DeviceContext& dc, PaintedRow& row) {
  const Sheet& sheet = ActiveSheet();
  const SheetRow* cells = sheet.RowAt(row.row.line);
  // A row without a record has no texts, though its fills and borders are still painted.
  if (!cells) return;

  // The nearest text on either side may run into the painted columns.
  int first = row.columns.front().line;
  // Walks from value to value until one blocks, passing over those in columns of no width. Nothing
  // beyond a blocking cell can reach the pane. A first below 0 means that none was found.
  while (first >= 0 && !CellBlocksOverflow({row.row.line, first})) {
    first = cells->PrevValueColumn(first);
  }
  int last = row.columns.back().line;
  while (last <= kLastColumn && !CellBlocksOverflow({row.row.line, last})) {
    last = cells->NextValueColumn(last);
  }

  // Both ends are clamped, since the walks may run off the sheet and the row may store fewer
  // cells. Going right to left, where two texts spill into the same empty cells the left one is
  // drawn later, on top.
  for (int column = std::min(last, cells->cells.size() - 1); column >= std::max(first, 0);
       --column) {
    const CellPosition at{row.row.line, column};
    if (column_widths_[column] == 0 || !sheet.HasValue(at)) continue;
    // PaintMergedArea draws these, with the whole area as their rectangle.
    if (sheet.merged_areas.FindContaining(at)) continue;
    const Rect rect = row.RectOfColumns(column, column);
    PaintCellText(dc, {at, sheet.GetCellValue(at), sheet.EffectiveFormat(at), rect}, &row);
    PaintTaskIcon(dc, at, rect);
  }
}

// Must follow PaintRowTexts for the same row, which sets the overflow marks read here.
void Application::PaintRowDecorations(DeviceContext& dc, const PaintedRow& row) const {
  const Sheet& sheet = ActiveSheet();
  // Column -1 is asked about for the left edge of column 0 and is never crossed.
  const auto is_crossed = [&](int column) { return column >= 0 && row.overflow_marks[column]; };
  const auto is_unfilled = [&](int column) {
    return column > kLastColumn || HasNoFillColor(sheet.EffectiveFormat({row.row.line, column}));
  };
  for (const ShownLine& shown : row.columns) {
    const int column = shown.line;
    // The next cell's fill also covers this pixel, so the gridline is drawn only between two
    // unfilled cells.
    if (sheet.show_gridlines && !is_crossed(column) && is_unfilled(column) &&
        is_unfilled(column + 1)) {
      dc.FillRect(RightGridline(row.RectOfColumns(column, column)), kGridlineColor);
    }
  }
  for (const ShownLine& shown : row.columns) {
    const int column = shown.line;
    for (const Edge edge : kAllEdges) {
      // The left border of a column and the right border of the one before share a pixel, so one
      // mark must suppress both: a mark on column 4 drops the right border of 4 and the left
      // border of 5.
      if (edge == Edge::Left && is_crossed(column - 1)) continue;
      if (edge == Edge::Right && is_crossed(column)) continue;
      if (HasBorder({row.row.line, column}, edge)) {
        PaintRectEdge(dc, row.RectOfColumns(column, column), edge);
      }
    }
  }
}

void Application::PaintMergedArea(DeviceContext& dc, const CellRange& merged, const ViewPane& pane,
                                  const CellRange& painted) {
  const Sheet& sheet = ActiveSheet();
  const Rect rect = RangeToPixels(merged, pane);
  // Nothing is left to paint when the area has no pixels in this pane.
  if (IsRectEmpty(rect)) return;
  // The first cell stands for the whole area, with its value, format and icon.
  const Cell cell = sheet.GetCellValueAndStyle(merged.first());
  const CellFormat& format = workbook_->cell_formats[cell.format];

  // A merged area shows its fill colour even without a pattern.
  const std::optional<Color> color =
      HasNoFillColor(format) ? FillColor(format) : PaletteColor(format.pattern_color());
  if (color) {
    dc.FillRect(WithLeadingGridlines(rect), *color);
  } else {
    // White wipes out what the rows painted here. The last line of pixels is left alone, so the
    // bottom gridline drawn with the row survives.
    dc.FillRect({rect.left, rect.top, rect.right, rect.bottom - 1}, platform::kWhite);
    if (sheet.show_gridlines) dc.FillRect(RightGridline(rect), kGridlineColor);
  }
  // Without a row the text can't flow out of the area.
  PaintCellText(dc, {merged.first(), cell.value, format, rect}, nullptr);
  PaintTaskIcon(dc, merged.first(), rect);

  // The outer border is drawn line by line, because each cell along the edge has its own. For rows
  // 2 to 4, every painted row checks the left side of the first column and the right side of the
  // last; the columns then do the same for top and bottom. Borders between cells inside the area
  // are not drawn.
  for (const Axis axis : kBothAxes) {
    const Axis across = Across(axis);
    const Edge first_edge = axis == Axis::Rows ? Edge::Left : Edge::Top;
    const Edge last_edge = axis == Axis::Rows ? Edge::Right : Edge::Bottom;
    for (const auto [line, start, end] : ShownLines(axis)) {
      if (!merged.ContainsLine(axis, line) || !painted.ContainsLine(axis, line)) continue;
      const Rect part = WithSpan(rect, axis, start, end);
      if (HasBorder(CellPosition::On(axis, line, merged.First(across)), first_edge)) {
        PaintRectEdge(dc, part, first_edge);
      }
      if (HasBorder(CellPosition::On(axis, line, merged.Last(across)), last_edge)) {
        PaintRectEdge(dc, part, last_edge);
      }
    }
  }
}

// A border is one black pixel, on the gridline, whatever its style.
void Application::PaintRectEdge(DeviceContext& dc, const Rect& rect, Edge edge) {
  // For a cell from 10 to 50, the left border is at pixel 9 and the right one at 49, both on
  // gridlines. The left border thus matches the right border of the cell before.
  Rect line = WithLeadingGridlines(rect);
  switch (edge) {
    case Edge::Left: line.right = line.left + 1; break;
    case Edge::Right: line.left = line.right - 1; break;
    case Edge::Top: line.bottom = line.top + 1; break;
    case Edge::Bottom: line.top = line.bottom - 1; break;
  }
  dc.FillRect(line, platform::kBlack);
}

}  // namespace qalt
