// Series of numbers and dates that a fill continues.
#pragma once

#include <optional>

#include "model/cell_value.h"

namespace qalt {

enum class FillDirection { Right = 0, Down = 1 };
enum class SeriesType { Linear = 0, Growth = 1, Date = 2, AutoFill = 3 };
enum class DateUnit { Day = 0, Weekday = 1, Month = 2, Year = 3 };

// The axis whose line numbers grow as the fill proceeds.
constexpr Axis AxisOf(FillDirection direction) {
  return direction == FillDirection::Down ? Axis::Rows : Axis::Columns;
}

struct SeriesSettings {
  FillDirection direction = FillDirection::Right;
  SeriesType type = SeriesType::Linear;
  DateUnit date_unit = DateUnit::Day;
  double step = 1;
  std::optional<double> stop;
};

// How far a series has come. It remembers its start, so that rounding errors do not add up and the
// 31st of a month comes back after February.
struct SeriesProgress {
  explicit SeriesProgress(const CellValue& first) : start(first), value(first) {}

  CellValue start;  // A number or a date; any other value starts no series.
  CellValue value;
  int steps = 0;
};

// Advances the value. False once it has passed the stop, whether rising or falling, or cannot go
// on.
bool StepSeriesValue(const SeriesSettings& settings, SeriesProgress& progress);

}  // namespace qalt
