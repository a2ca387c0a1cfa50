/*
 * Converts between date serials and calendar parts. The whole part of a serial counts days from
 * kDayZero and the size of its fraction is the time of day, on both sides of zero. Years are
 * folded into one 400-year cycle for the calendar library, and the cycles are added back as days.
 */
#include "model/foundation/date_serial.h"

#include <chrono>
#include <cmath>

namespace qalt {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kDayZero = chrono::year(1899) / chrono::December / 30;
constexpr int kLastYear = 9999;
constexpr double kHalfMillisecond = 0.0005 / kSecondsPerDay;

// The calendar repeats after this many years and days.
constexpr int kYearsPerCycle = 400;
// 400 years of 365 days, plus 97 leap days.
constexpr int kDaysPerCycle = 146097;

// The standard calendar ends long before the highest year that a formula can name.
chrono::year_month WithinCycle(int year, int month) {
  // Year 2000 becomes year 0, which has the same leap day. Adding months to January lets month 13
  // run on into the next year.
  return chrono::year(year % kYearsPerCycle) / chrono::January + chrono::months(month - 1);
}

}  // namespace

int DaysInMonth(int year, int month) {
  return static_cast<int>(unsigned{(WithinCycle(year, month) / chrono::last).day()});
}

std::optional<platform::SystemTime> SerialToDateTime(double serial) {
  // Both the first and the last day are valid to their last second. A negative serial counts its
  // time of day backwards, so the first day lies below its own serial.
  const double rounded = serial + std::copysign(kHalfMillisecond, serial);
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(rounded > kFirstSerial - 1 && rounded < kLastSerial + 1)) return std::nullopt;
  double whole_days = 0;
  // modf cuts towards zero and gives both parts the sign of the serial: -1.25 splits into -1 and
  // about -0.25, hence 29 December at 06:00 once the sign is dropped below.
  const double fraction = std::modf(rounded, &whole_days);

  const chrono::sys_days day = kDayZero + chrono::days(static_cast<int>(whole_days));
  const chrono::year_month_day date(day);
  const chrono::hh_mm_ss time(
      chrono::seconds(static_cast<int>(std::abs(fraction) * kSecondsPerDay)));
  return platform::SystemTime{
      .year = static_cast<uint16_t>(int{date.year()}),
      .month = static_cast<uint16_t>(unsigned{date.month()}),
      .day_of_week = static_cast<uint16_t>(chrono::weekday(day).c_encoding()),
      .day = static_cast<uint16_t>(unsigned{date.day()}),
      .hour = static_cast<uint16_t>(time.hours().count()),
      .minute = static_cast<uint16_t>(time.minutes().count()),
      .second = static_cast<uint16_t>(time.seconds().count())};
}

double DateTimeToSerial(const platform::SystemTime& time) {
  const chrono::sys_days month_start = WithinCycle(time.year, time.month) / 1;
  const int cycles = time.year / kYearsPerCycle;
  // For 1 January 2000 the month start is year 0, at -693959 days, and five cycles add 730485,
  // which gives 36526.
  const auto days =
      static_cast<double>((month_start - kDayZero).count() + cycles * kDaysPerCycle + time.day - 1);
  const chrono::duration<double> time_of_day =
      chrono::hours(time.hour) + chrono::minutes(time.minute) + chrono::seconds(time.second) +
      chrono::milliseconds(time.milliseconds);
  const double fraction = time_of_day.count() / kSecondsPerDay;
  // The time moves away from zero, matching how SerialToDateTime splits a serial: day -1 at 06:00
  // is -1.25, not -0.75.
  return days < 0 ? days - fraction : days + fraction;
}

std::optional<double> ValidDateTimeToSerial(const platform::SystemTime& time) {
  // The month is checked before DaysInMonth is asked about it, and the day last, against the
  // length of that month.
  const bool is_date = time.year <= kLastYear && time.month >= 1 && time.month <= kMonthsPerYear &&
                       time.day >= 1 && time.day <= DaysInMonth(time.year, time.month);
  const bool is_time = chrono::hours(time.hour) < chrono::days(1) &&
                       chrono::minutes(time.minute) < chrono::hours(1) &&
                       chrono::seconds(time.second) < chrono::minutes(1) &&
                       chrono::milliseconds(time.milliseconds) < chrono::seconds(1);
  if (!is_date || !is_time) return std::nullopt;
  return DateTimeToSerial(time);
}

}  // namespace qalt
