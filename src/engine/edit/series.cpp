/*
 * Works out the values of a fill series, one per call of StepSeriesValue, which counts the step,
 * computes the number, stores it with the kind of the start value and tests it against the stop.
 * Linear, day, month and year values are computed from the start, while growth and weekday values
 * build on the previous one. The caller must therefore keep one SeriesProgress for the whole line.
 */
#include "engine/edit/series.h"

#include <algorithm>
#include <cmath>

#include "model/foundation/date_serial.h"

namespace qalt {
namespace {

constexpr int kSunday = 0;
constexpr int kSaturday = 6;

// Goes on in the direction of the step until the day is a weekday.
std::optional<double> SkipWeekend(double serial, double step) {
  // Moves by whole days: a Saturday becomes Monday if the step is positive and Friday if it is
  // negative.
  for (;; serial += step < 0 ? -1 : 1) {
    const std::optional<platform::SystemTime> time = SerialToDateTime(serial);
    if (!time) return std::nullopt;
    if (time->day_of_week != kSaturday && time->day_of_week != kSunday) return serial;
  }
}

// A day that the new month lacks becomes its last.
std::optional<double> AddMonths(double serial, double months) {
  constexpr int kEndOfYears = 10000;
  std::optional<platform::SystemTime> time = SerialToDateTime(serial);
  if (!time) return std::nullopt;
  // Counts months from year 0: March 2024 plus 11 gives 24301, which splits into year 2025 and
  // remainder 1, February.
  const double total = time->year * kMonthsPerYear + time->month - 1 + months;
  // Written as a negation so that NaN fails too, and placed before the casts to int, which need a
  // value in range.
  if (!(total >= 0 && total < kEndOfYears * kMonthsPerYear)) return std::nullopt;
  time->year = static_cast<int>(total) / kMonthsPerYear;
  time->month = static_cast<int>(total) % kMonthsPerYear + 1;
  time->day = std::min<int>(time->day, DaysInMonth(time->year, time->month));
  return ValidDateTimeToSerial(*time);
}

std::optional<double> NextDate(const SeriesSettings& settings, const SeriesProgress& progress) {
  const double start = progress.start.number();
  // The fraction is cut before multiplying, so a step of 1.5 months advances by one month each
  // time.
  const double whole_units = std::trunc(settings.step) * progress.steps;
  switch (settings.date_unit) {
    case DateUnit::Day: {
      const double serial = start + settings.step * progress.steps;
      return SerialToDateTime(serial) ? std::optional(serial) : std::nullopt;
    }
    case DateUnit::Weekday:
      return SkipWeekend(progress.value.number() + settings.step, settings.step);
    // Counting from the start keeps the day: January 31 is followed by the last of February and
    // then by March 31.
    case DateUnit::Month: return AddMonths(start, whole_units);
    case DateUnit::Year: return AddMonths(start, whole_units * kMonthsPerYear);
  }
  return std::nullopt;
}

std::optional<double> NextNumber(const SeriesSettings& settings, const SeriesProgress& progress) {
  const CellValue& start = progress.start;
  if (start.IsNumber() && settings.type == SeriesType::Linear) {
    return start.number() + settings.step * progress.steps;
  }
  if (start.IsNumber() && settings.type == SeriesType::Growth) {
    return progress.value.number() * settings.step;
  }
  if (start.IsDateTime() && settings.type == SeriesType::Date) return NextDate(settings, progress);
  return std::nullopt;
}

bool IsFalling(const SeriesSettings& settings, double start) {
  if (settings.type != SeriesType::Growth) return settings.step < 0;
  // From 8 by 0.5 and from -2 by 3 the values fall. A negative factor alternates the sign and
  // counts as rising.
  return settings.step >= 0 && start * settings.step < start;
}

bool HasPassedStop(const SeriesSettings& settings, double start, double number) {
  if (!settings.stop) return false;
  // Three steps of 0.1 reach a stop of 0.3, although they come out a little above it.
  constexpr double kRounding = 1e-14;
  // A linear sum carries rounding errors the size of its start, so a large start widens the slack;
  // growth goes by the stop alone.
  const double scale = settings.type == SeriesType::Growth ? 0 : std::abs(start);
  const double slack = kRounding * std::max(scale, std::abs(*settings.stop));
  const double beyond = number - *settings.stop;
  return (IsFalling(settings, start) ? -beyond : beyond) > slack;
}

}  // namespace

bool StepSeriesValue(const SeriesSettings& settings, SeriesProgress& progress) {
  // Counted first, so that the first call yields the start plus one step.
  ++progress.steps;
  const std::optional<double> next = NextNumber(settings, progress);
  if (!next || !std::isfinite(*next)) return false;
  // Stored even when it lies past the stop, so the value may be used only if the result is true.
  progress.value = CellValue::Make(progress.start.kind, *next);
  return !HasPassedStop(settings, progress.start.number(), *next);
}

}  // namespace qalt
