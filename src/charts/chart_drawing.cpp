// The order in which a chart is drawn, and what lies around and over its plot.
#include <algorithm>

#include "charts/chart_view.h"
#include "charts/label_writer.h"
#include "engine/text/display_format.h"
#include "model/formats/font_record.h"
#include "resources/strings.h"

namespace qalt {
namespace {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;

// The font of a default FontRecord, with only its height and weight replaced.
platform::LogFont ChartFont(int height = kChartTextHeight, int weight = platform::kNormalWeight) {
  platform::LogFont font = FontRecord().ToLogFont();
  font.height = height;
  font.weight = weight;
  return font;
}

std::u16string ReadoutNumber(double number) {
  constexpr int kDecimals = 2;
  return FormatFixedDecimals(number, kDecimals);
}

}  // namespace

void ChartView::Draw(DeviceContext& dc, const Rect& frame) {
  using enum ChartType;
  // Starts from an empty layout, as each step below fills in what the next one relies on: the
  // legend needs the title's box, and Layout needs both boxes to find the room for the plot.
  layout_ = {.frame = frame};
  labels_.clear();
  DrawTitle(dc);
  // Selected after the title, which uses a bold font of its own, and before the legend, which
  // measures its texts.
  dc.SelectFont(ChartFont());
  if (options.legend) DrawLegend(dc);
  Layout(dc);

  const ChartType type = options.type;
  if (type == Pie) return DrawPies(dc);
  DrawGrid(dc);
  DrawAxes(dc);
  if (options.IsXy()) {
    // Xy has markers only, XyLines has lines only, and the remaining type has both.
    DrawXY(dc, /*lines=*/type != Xy, /*markers=*/type != XyLines);
  } else if (type == Bar) {
    DrawBars(dc);
  } else {
    DrawLines(dc, /*markers=*/type == LineMarkers);
  }
  // Written last, so that grid, bars and lines do not cover the text.
  DrawAxisLabels(dc);
}

void ChartView::DrawTitle(DeviceContext& dc) {
  constexpr int kTitleHeight = 16;
  constexpr int kYTitleRoom = 10;
  const Rect& frame = layout_.frame;
  Rect& box = layout_.title_box;

  // Without a title the box has no height. With a title and a y title it ends 1 + 16 + 10 = 27
  // below the frame's top, which keeps the space above the plot free for the y title.
  box = {frame.left, frame.top, frame.right, frame.top};
  if (!options.title.empty()) {
    box.top += 1;
    box.bottom = box.top + kTitleHeight;
    dc.SelectFont(ChartFont(kTitleHeight, platform::kBoldWeight));
    dc.DrawCenteredText(box, ShortenToWidth(options.title, RectWidth(box) - kChartGap, dc),
                        platform::kWindowTextColor);
  }
  if (!options.y_title.empty() && options.type != ChartType::Pie) box.bottom += kYTitleRoom;
}

int ChartView::LegendTextWidth(platform::TextMeasurer& measurer, int entries) const {
  int widest = 0;
  for (int entry = 0; entry < entries; ++entry) {
    widest = std::max(widest, measurer.TextExtent(GetCategoryLabel(entry)).width);
  }
  return widest;
}

void ChartView::DrawLegend(DeviceContext& dc) {
  constexpr int kSwatchWidth = 8;
  constexpr int kPadding = 2;
  const Rect& frame = layout_.frame;

  // The legend shows the entries that fit below the title, and leaves most of the width to the
  // plot.
  const int room = RectHeight(frame) - 2 * (layout_.title_box.bottom + kPadding);
  // The room was reduced at both ends because the legend is centred: in a frame 200 high, a title
  // box ending at 17 leaves 200 - 2 * 19 = 162. One entry is shown however small the room, and
  // there must be at least one.
  const int entries = std::clamp(room / kChartTextHeight, 1, LegendEntryCount());
  const int text_width = std::min(LegendTextWidth(dc, entries), RectWidth(frame) / 3);
  const int height = entries * kChartTextHeight + 2 * kPadding;

  Rect& box = layout_.legend_box;
  box.top = RectHeight(frame) / 2 - height / 2;
  box.bottom = box.top + height;
  box.right = frame.right - kChartGap;
  // The three gaps lie before the text, between text and swatch, and after the swatch.
  box.left = box.right - text_width - kSwatchWidth - 3 * kChartGap;
  dc.DrawRectangle(box, platform::kWindowColor);

  for (int entry = 0; entry < entries; ++entry) {
    const int top = box.top + kPadding + entry * kChartTextHeight;
    dc.DrawText({box.left + kChartGap, top},
                ShortenToWidth(GetCategoryLabel(entry), text_width, dc),
                platform::kWindowTextColor);
    const int right = box.right - kChartGap;
    dc.DrawRectangle({right - kSwatchWidth, top + 1, right, top + kChartTextHeight},
                     SeriesColor(entry));
  }
}

std::u16string ChartView::DescribePoint(Point at) const {
  constexpr double kPercent = 100;
  // The boxes and lines are those of the last drawing, so Draw has to come first. Where lines
  // overlap, the first one hit is described.
  if (PointInRect(layout_.legend_box, at)) return std::u16string(LoadString(StringId::ChartLegend));
  if (PointInRect(layout_.title_box, at)) return std::u16string(LoadString(StringId::ChartTitle));

  for (int index = FirstPlottedLine(); index < SeriesCount(); ++index) {
    const ChartSeries& line = series_[index];
    const std::optional<int> point = line.HitTest(at);
    if (!point) continue;
    const double value = line.GetValue(*point);
    if (options.IsXy()) {
      return GetCategoryLabel(index - 1) + u": x=" + ReadoutNumber(series_[0].GetValue(*point)) +
             u" y=" + ReadoutNumber(value);
    }
    const double unit = line.Magnitude();
    // Both the sum and the value are taken in units of the line's magnitude, so that adding very
    // large values does not overflow. Values 30 and -10 have shares of 75 and -25 percent. A value
    // of 0 is handled apart, as a line of zeros would divide by 0.
    const double share = value == 0 ? 0 : kPercent / line.AbsSum(unit) * (value / unit);
    return GetCategoryLabel(*point) + u": " + ReadoutNumber(value) + u" (" + ReadoutNumber(share) +
           u"%)";
  }
  return {};
}

void DrawReadoutBox(DeviceContext& dc, Point at, std::u16string_view text, const Rect& frame) {
  constexpr platform::Color kYellow{255, 255, 0};
  constexpr platform::Size kPadding{2, 1};
  // DescribePoint returns no text for a spot with nothing under it, and then no box appears.
  if (text.empty()) return;

  dc.SelectFont(ChartFont());
  const platform::Size size = dc.TextExtent(text);
  // The box ends at the tapped point and extends up and to the left: a text of 40 by 12 at (100,
  // 50) gives a corner at (56, 36). Near an edge it is pushed back inside the frame.
  const Rect box = platform::MoveRectInside({at.x - size.width - 2 * kPadding.width,
                                             at.y - size.height - 2 * kPadding.height, at.x, at.y},
                                            DeflateRect(frame, 1, 1));
  dc.DrawRectangle(box, kYellow);
  dc.DrawClippedText({box.left + kPadding.width, box.top + kPadding.height}, text,
                     DeflateRect(box, 1, 1));
}

}  // namespace qalt
