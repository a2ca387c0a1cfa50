// The text of a cell: its alignment, its lines, and its overflow into the cells beside it.
#include <algorithm>

#include "app/application.h"
#include "app/paint/painted_row.h"
#include "engine/text/display_format.h"
#include "engine/text/text_line_breaker.h"

namespace qalt {
namespace {

using platform::DeviceContext;
using platform::Rect;

constexpr int kInset = 3;  // Between the text and the cell's left and right edge.

// Gives the characters to draw. An empty result makes PaintCellText stop before it measures or
// draws.
std::u16string DisplayText(const CellText& cell, int room, DeviceContext& dc) {
  constexpr int kRoomAcrossCells = 1000;
  const CellValue& value = cell.value;
  // Text takes neither the number format nor the room into account, so it may come out wider than
  // the cell; PaintCellText deals with that.
  if (value.IsText()) return std::u16string(ExtractCellTaskText(value.GetString()));
  if (value.IsNumberOrDate() && value.number() == 0 && !ActiveSheet().show_zero_values) return {};
  // The width of the joined cells is not known yet, as CenterAcrossRect runs later, so the value
  // is formatted for a generous width instead of its own cell's.
  if (cell.format.horizontal_align() == HorizontalAlign::CenterAcrossSelection) {
    room = kRoomAcrossCells;
  }
  return FormatValueForDisplay(value, cell.format.number_format(), room, dc).text;
}

// Left, Center or Right.
HorizontalAlign EffectiveAlignment(const CellText& cell) {
  using enum HorizontalAlign;
  const HorizontalAlign align = cell.format.horizontal_align();
  if (align == Center || align == CenterAcrossSelection) return Center;
  // An alignment set on the cell wins over the kind of value. Fill and Justify count as Left here.
  if (align != General) return align == Right ? Right : Left;

  const NumberFormat& format = CurrentWorkbook().number_formats[cell.format.number_format()];
  if (format.kind == NumberFormat::Kind::General) return Left;
  if (cell.value.IsError() || cell.value.kind == ValueKind::Logical) return Center;
  return cell.value.IsNumberOrDate() ? Right : Left;
}

bool IsLaidOutInLines(const CellFormat& format) {
  // Fill wins over wrapping: its text is repeated on a single line.
  if (format.horizontal_align() == HorizontalAlign::Fill) return false;
  return format.wrap() || format.vertical_align() == VerticalAlign::Justify ||
         format.horizontal_align() == HorizontalAlign::Justify;
}

// Copies are added while the total stays below the room: a width of 10 in a room of 35 gives three
// copies, 30 wide, but in a room of 30 only two. A width of 0 adds none, as the total would not
// grow. The length limit holds back further copies, never the first.
std::u16string RepeatToFill(const std::u16string& text, int width, int room) {
  constexpr size_t kLongestText = 2047;
  std::u16string filled = text;
  for (int total = width;
       width > 0 && total + width < room && filled.size() + text.size() <= kLongestText;
       total += width) {
    filled += text;
  }
  return filled;
}

// Centred text wider than its cell starts to the left of it: in a cell from 10 to 50, a width of
// 60 gives 10 + 20 - 30 = 0.
int LeftOfText(const Rect& cell, HorizontalAlign align, int width) {
  if (align == HorizontalAlign::Left) return cell.left + kInset;
  if (align == HorizontalAlign::Right) return cell.right - kInset - width;
  return cell.left + RectWidth(cell) / 2 - width / 2;
}

int TopOfText(const Rect& cell, VerticalAlign align, int height) {
  constexpr int kLargestTightZoom = 94;
  // Above this zoom the gridline's pixel is kept free: a cell from 0 to 17 at 100 percent has its
  // bottom at 16, so text 13 high starts at 3.
  const int bottom = ActiveSheet().zoom > kLargestTightZoom ? cell.bottom - 1 : cell.bottom;
  // Text taller than the cell starts above it and loses its top, while centred text is held at the
  // cell's top and loses its bottom.
  if (align == VerticalAlign::Bottom) return bottom - height;
  if (align == VerticalAlign::Center) return cell.top + std::max(0, bottom - height - cell.top) / 2;
  return cell.top;
}

void DrawLines(DeviceContext& dc, std::u16string_view text, const CellText& cell, const Rect& rect,
               int room, platform::Color color) {
  TextLineBreaker breaker(dc, text, room);
  // The count is needed before the first line is drawn, since it sets where the whole block
  // starts. Every line is given the height of the first.
  const auto [count, first_extent] = breaker.CountLines();
  const HorizontalAlign align = EffectiveAlignment(cell);
  int y = TopOfText(rect, cell.format.vertical_align(), count * first_extent.height);
  for (auto line = breaker.NextLine(); line && y < rect.bottom; line = breaker.NextLine()) {
    // A block taller than its cell may start above it. Lines wholly above are not drawn but still
    // move y on.
    if (y + first_extent.height > rect.top) {
      dc.DrawClippedText({LeftOfText(rect, align, line->extent.width), y}, line->text, rect, color);
    }
    y += first_extent.height;
  }
}

}  // namespace

bool Application::CellBlocksOverflow(CellPosition at) const {
  const Sheet& sheet = ActiveSheet();
  // A value in a column of no width does not stop the text, but a merged area does even when it is
  // empty.
  return (sheet.HasValue(at) && column_widths_[at.column] > 0) ||
         sheet.merged_areas.FindContaining(at);
}

// The cell, with as many free neighbours as it takes to reach from `left` to `right`.
Rect Application::OverflowRect(const CellText& cell, PaintedRow& row, int left, int right) const {
  // A mark on column c means that text crosses the edge between c and c + 1. PaintRowDecorations
  // reads the marks to leave out that gridline and border.
  int first = cell.at.column;
  while (first > 0 && row.column_starts[first] > left &&
         !CellBlocksOverflow({cell.at.row, first - 1})) {
    // Going from column 5 to 4 marks 4, the edge between them.
    row.overflow_marks.set(--first);
  }
  int last = cell.at.column;
  while (last < kLastColumn && row.column_starts[last + 1] < right &&
         !CellBlocksOverflow({cell.at.row, last + 1})) {
    // Going from column 5 to 6 marks 5, as the edge belongs to the column on its left.
    row.overflow_marks.set(last++);
  }
  return row.RectOfColumns(first, last);
}

// The cell, with the free cells after it that are centred across too.
Rect Application::CenterAcrossRect(const CellText& cell, PaintedRow& row) const {
  // A following cell with a value of its own ends the run, even if it has the same alignment, and
  // is then painted for itself.
  const auto joins = [&](CellPosition at) {
    return ActiveSheet().EffectiveFormat(at).horizontal_align() ==
               HorizontalAlign::CenterAcrossSelection &&
           !CellBlocksOverflow(at);
  };
  int last = cell.at.column;
  while (last < kLastColumn && joins({cell.at.row, last + 1})) row.overflow_marks.set(last++);
  return row.RectOfColumns(cell.at.column, last);
}

// A null row, as for a merged area, means that there are no neighbours to use: the text is clipped
// to the cell's own rectangle.
void Application::PaintCellText(DeviceContext& dc, const CellText& cell, PaintedRow* row) {
  if (cell.value.IsEmpty()) return;
  const CellFormat& format = cell.format;
  const FontRecord& font = workbook_->fonts[format.font()];
  // The font is selected only when it differs from the last cell's. Code that selects another font
  // into the same context between two cells must reset the cache, or the next text is drawn in
  // that font.
  if (std::exchange(cached_text_font_, format.font()) != format.font()) {
    dc.SelectFont(ZoomedFont(font, ActiveSheet().zoom));
  }
  const platform::Color color = font.color == kBlackIndex
                                    ? platform::kBlack
                                    : PaletteColor(font.color).value_or(platform::kBlack);

  // A cell narrower than both insets has no room rather than a negative one: a width of 5 gives 0,
  // not -1.
  const int room = std::max(0, RectWidth(cell.rect) - 2 * kInset);
  std::u16string text = DisplayText(cell, room, dc);
  if (text.empty()) return;

  const bool is_centered_across =
      format.horizontal_align() == HorizontalAlign::CenterAcrossSelection;
  const Rect rect = row && is_centered_across ? CenterAcrossRect(cell, *row) : cell.rect;
  // Text in lines breaks at the cell's own room and is never given the neighbours' space.
  if (IsLaidOutInLines(format)) return DrawLines(dc, text, cell, rect, room, color);

  const platform::Size extent = dc.TextExtent(text);
  const platform::Point at{LeftOfText(rect, EffectiveAlignment(cell), extent.width),
                           TopOfText(rect, format.vertical_align(), extent.height)};
  Rect clip = rect;
  if (format.horizontal_align() == HorizontalAlign::Fill) {
    // The position was worked out from one copy, which does no harm as Fill starts at the left.
    text = RepeatToFill(text, extent.width, room);
  } else if (row && cell.value.IsText() && extent.width > room && !is_centered_across) {
    // Only text spills over; a number was already formatted for the room. The insets are added
    // back so that the neighbours cover the margins too.
    clip = OverflowRect(cell, *row, at.x - kInset, at.x + extent.width + kInset);
  }
  dc.DrawClippedText(at, text, clip, color);
}

}  // namespace qalt
