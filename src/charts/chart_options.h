// What a user can choose about a chart.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "resources/dialogs/chart.h"

namespace qalt {

enum class ChartType {
  Bar = 0,
  Line = 1,
  LineMarkers = 2,
  Pie = 3,
  Xy = 4,
  XyLines = 5,
  XyLinesMarkers = 6,
};
inline constexpr int kChartTypeCount = 7;

struct ChartOptions {
  bool IsXy() const { return type >= ChartType::Xy; }
  bool operator==(const ChartOptions&) const = default;

  ChartType type = ChartType::Bar;
  bool series_in_rows = true;
  bool legend = false;
  std::u16string title;
  std::u16string x_title;
  std::u16string y_title;
  // Whether the axis has tick marks and labels. Its line is always drawn.
  bool x_axis = true;
  bool y_axis = true;
  bool x_grid = false;
  bool y_grid = true;
  bool auto_scale = true;  // Otherwise the axes always start at 0.
};

// An option as an item of a definition names it, and the control of the options dialog that shows
// it. The switches stand in the order in which a definition lists them.
template <typename Value>
struct ChartOptionRow {
  std::u16string_view keyword;
  ChartOptionsControl control;
  Value ChartOptions::*option;
};

inline constexpr ChartOptionRow<std::u16string> kChartTitles[] = {
    {u"Title", ChartOptionsControl::Title, &ChartOptions::title},
    {u"XTitle", ChartOptionsControl::XTitle, &ChartOptions::x_title},
    {u"YTitle", ChartOptionsControl::YTitle, &ChartOptions::y_title},
};

inline constexpr ChartOptionRow<bool> kChartSwitches[] = {
    {u"Legend", ChartOptionsControl::Legend, &ChartOptions::legend},
    {u"Xaxis", ChartOptionsControl::XAxis, &ChartOptions::x_axis},
    {u"Yaxis", ChartOptionsControl::YAxis, &ChartOptions::y_axis},
    {u"Xgrid", ChartOptionsControl::XGrid, &ChartOptions::x_grid},
    {u"Ygrid", ChartOptionsControl::YGrid, &ChartOptions::y_grid},
    {u"AutoScale", ChartOptionsControl::AutoScale, &ChartOptions::auto_scale},
};

// The names that definitions use, read without regard to case.
std::optional<ChartType> ChartTypeFromName(std::u16string_view name);
std::u16string_view ChartTypeName(ChartType type);

// What follows the keyword in an item of a definition: nothing or ":Yes", ":No", or ":" and a text.
enum class KeywordMatch { None = -1, Yes = 0, No = 1, Text = 2 };
KeywordMatch MatchChartKeyword(std::u16string_view item, std::u16string_view keyword);

}  // namespace qalt
