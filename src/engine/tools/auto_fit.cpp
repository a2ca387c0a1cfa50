/*
 * Finds the row heights and column widths that fit the contents, and applies them to the active
 * sheet. Heights come from the fonts of the styles and from wrapped texts broken into lines, in
 * twips; widths come from the shown texts, measured in pixels at the sheet's zoom. The Compute
 * methods only return a size, while the AutoFit functions store it. Each measurement depends on
 * the font last selected in the measurer, so the font must be chosen first.
 */
#include "engine/tools/auto_fit.h"

#include <algorithm>

#include "engine/text/display_format.h"
#include "engine/text/text_line_breaker.h"
#include "model/foundation/numbers.h"
#include "model/operations/stored_cells.h"
#include "model/user_interface.h"
#include "model/workbook.h"

namespace qalt {
namespace {

constexpr int kTextMargins = 6;         // Pixels, on both sides together.
constexpr int kWrappedRowPadding = 45;  // Twips.

// A row of the default height holds the default font.
int RowHeightForStyle(int style) {
  // The height grows in proportion: a font of twice the default height gives twice the default row
  // height.
  return CurrentWorkbook().FontOfStyle(style).height * kDefaultRowHeight /
         FontRecord::kDefaultHeight;
}

bool IsCenteredAcross(const CellFormat& format) {
  return format.horizontal_align() == HorizontalAlign::CenterAcrossSelection;
}

// The pixels over which the cell's text is laid out.
int AvailableWidth(const Sheet& sheet, CellPosition at) {
  int width = sheet.VisibleColumnWidthPixels(at.column);
  if (!IsCenteredAcross(sheet.EffectiveFormat(at))) return width;
  // Text centered across a selection also uses the empty cells to its right that have the same
  // alignment. The first cell with a value or another alignment ends the run. The column limit is
  // tested first, so no cell beyond the sheet is looked up.
  while (++at.column <= kLastColumn && !sheet.HasValue(at) &&
         IsCenteredAcross(sheet.EffectiveFormat(at))) {
    width += sheet.VisibleColumnWidthPixels(at.column);
  }
  return width;
}

int WrappedTextHeight(const Sheet& sheet, CellPosition at, platform::TextMeasurer& measurer) {
  const CellValue value = sheet.GetCellValue(at);
  // A result of 0 makes no demand, since the caller takes the largest height.
  if (!value.IsText() || !sheet.EffectiveFormat(at).wrap()) return 0;
  const int width = AvailableWidth(sheet, at) - kTextMargins;
  if (width <= 0 || sheet.merged_areas.FindContaining(at)) return 0;

  measurer.SelectFont(CurrentWorkbook().FontOfStyle(sheet.EffectiveStyleIndex(at)).ToLogFont());
  const auto [lines, first_extent] =
      TextLineBreaker(measurer, ExtractCellTaskText(value.GetString()), width).CountLines();
  // Every line counts as high as the first: 3 lines of 16 pixels make 48 pixels, which are turned
  // into twips before the padding is added.
  const double height = static_cast<double>(lines) * first_extent.height * kTwipsPerPixel;
  return TruncateToInt(height + kWrappedRowPadding);
}

// A General number drops digits to fit, so the width grows until it keeps enough of them.
int WidenForGeneralNumber(int width, const CellValue& number, platform::TextMeasurer& measurer) {
  constexpr int kStep = 2;
  constexpr int kWidest = 299;
  // The starting width is the best so far, so the result is never smaller. Up to kTextMargins
  // there is no room for digits, and the width grows without measuring. From 0 the steps are 2, 4,
  // 6 and then 8, the first width tried, with 2 pixels for the number. A number that stays
  // incomplete stops the growth at 302.
  while (width - kStep <= kWidest &&
         (width <= kTextMargins ||
          !FormatValueForDisplay(number, builtin_format::General, width - kTextMargins, measurer)
               .complete)) {
    width += kStep;
  }
  return width;
}

int TextWidth(const CellValue& value, int number_format, platform::TextMeasurer& measurer) {
  constexpr int kAmpleWidth = 1000;
  if (value.IsText()) return measurer.TextExtent(value.GetString()).width;
  // The ample width lets a formatted number show in full, where the present column width might
  // give only "###".
  const FittedText shown = FormatValueForDisplay(value, number_format, kAmpleWidth, measurer);
  return measurer.TextExtent(shown.text).width;
}

void SetBestHeight(Sheet& sheet, int row) {
  sheet.SetRowHeight(row, sheet.ComputeBestRowHeight(row, Ui().Measurer()), /*custom=*/false);
}

}  // namespace

int Sheet::ComputeBestRowHeight(int row, platform::TextMeasurer& measurer) const {
  if (!HasRow(row)) return RowHeightTwips(row);

  int best = RowHeightForStyle(RowStyle(row));
  // In a row without a style of its own, the styles of the columns also count beyond the last
  // stored cell. A row with a style needs only its stored cells.
  const int column_count = std::max(RowCellCount(row), RowStyle(row) == 0 ? columns.size() : 0);
  for (int column = 0; column < column_count; ++column) {
    const CellPosition at{row, column};
    if (const int height = RowHeightForStyle(EffectiveStyleIndex(at)); height > best) {
      // A merged area over several rows has more than this row to hold its text, so its font does
      // not raise the row.
      const std::optional<CellRange> merged = merged_areas.FindContaining(at);
      if (!merged || merged->height() == 1) best = height;
    }
    best = std::max(best, WrappedTextHeight(*this, at, measurer));
  }
  return std::min(best, kMaxRowHeight);
}

int Sheet::ComputeBestColumnWidth(int column, platform::TextMeasurer& measurer) const {
  const Workbook& book = CurrentWorkbook();
  // Brought to the sheet's zoom, because the texts it is compared with are measured in zoomed
  // fonts.
  const int present_width = ColumnWidthPixels(column) * TextZoom(zoom) / kNormalZoom;
  int best = 0;
  int selected_font = -1;

  const CellRange whole_column = CellRange::WholeLines(Axis::Columns, column, column);
  ForEachStoredCell(*this, whole_column, [&](CellPosition at, const Cell& cell) {
    const CellValue& value = cell.value.Result();
    const CellFormat& format = EffectiveFormat(at);
    if (value.IsEmpty() || IsCenteredAcross(format) || CellHasTask(*this, at)) return;

    // The font is selected only when it differs from that of the cell before; the starting -1
    // makes the first measured cell select one.
    if (std::exchange(selected_font, format.font()) != format.font()) {
      measurer.SelectFont(ZoomedFont(book.fonts[selected_font], zoom));
    }
    if (value.IsNumber() && format.number_format() == builtin_format::General) {
      // No margins are added here, as the width returned already includes them.
      best = WidenForGeneralNumber(best, value, measurer);
      return;
    }
    const int width = TextWidth(value, format.number_format(), measurer);
    // Wrapped text does not widen the column beyond its present width: a text of 300 pixels in a
    // column of 100 asks for 100, and its row can grow instead.
    const bool wraps = value.IsText() && format.wrap() && width > present_width;
    best = std::max(best, wraps ? present_width : width + kTextMargins);
  });
  // A best of 0 means that no cell was measured, and the column keeps its width. Otherwise the
  // zoom is taken out again: at twice the normal zoom, 150 measured pixels become 75.
  return best == 0 ? ColumnWidthPixels(column) : MulDivDouble(best, kNormalZoom, zoom);
}

// Starts from kDefaultRowHeight, so small fonts do not lower the default.
int Sheet::DefaultRowHeightFromFonts() const {
  int best = kDefaultRowHeight;
  for (int column = 0; column <= kLastColumn; ++column) {
    best = std::max(best, RowHeightForStyle(columns.Style(column)));
  }
  return std::min(best, kMaxRowHeight);
}

void AutoFitSelectedRows() {
  Sheet& sheet = ActiveSheet();
  const CellRange& range = sheet.selection.range;
  // Blank rows go first, so that the loop below fits only rows that remain stored.
  sheet.DropBlankRows(range.first_row, range.last_row);
  if (range.IsWholeColumns() && !sheet.default_row_height_is_custom) {
    sheet.SetDefaultRowHeight(sheet.DefaultRowHeightFromFonts(), /*custom=*/false);
  }
  ForEachStoredRow(sheet, range, [&](int row, const SheetRow&) {
    // Heights set by hand are kept here, whereas AutoFitRow replaces them and also shows a hidden
    // row.
    if (!sheet.IsRowHeightCustom(row)) SetBestHeight(sheet, row);
  });
}

void AutoFitRow(int row) {
  Sheet& sheet = ActiveSheet();
  sheet.DropBlankRows(row, row);
  // Dropping blank rows may have removed this very row, which leaves nothing to fit.
  if (!sheet.HasRow(row)) return;
  SetBestHeight(sheet, row);
  sheet.SetRowHidden(row, false);
}

void AutoFitColumn(int column) {
  Sheet& sheet = ActiveSheet();
  const int pixels = sheet.ComputeBestColumnWidth(column, Ui().Measurer());
  const int width = MulDivDouble(pixels, 1, DigitWidthFactor());
  // The width is held between 1 and the largest 16-bit value, so even a tiny result leaves the
  // column one unit wide.
  sheet.columns.SetWidth(column, column, std::clamp<int>(width, 1, UINT16_MAX));
}

}  // namespace qalt
