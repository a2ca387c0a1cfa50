// What a user can choose about a chart.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// The names that definitions use, read without regard to case.
std::optional<ChartType> ChartTypeFromName(std::u16string_view name);
std::u16string_view ChartTypeName(ChartType type);

// What follows the keyword in an item of a definition: nothing or ":Yes", ":No", or ":" and a text.
enum class KeywordMatch { None = -1, Yes = 0, No = 1, Text = 2 };
KeywordMatch MatchChartKeyword(std::u16string_view item, std::u16string_view keyword);

}  // namespace qalt
