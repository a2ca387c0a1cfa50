// Date serials: days since 30 December 1899, with the time of day as the fraction. Before that day
// the fraction still counts forwards, so -1.25 is 29 December 1899, 06:00.
#pragma once

#include <optional>

#include "platform/clock.h"

namespace qalt {

// The days, at midnight, of 1 January 100 and 31 December 9999; both are valid to their end.
inline constexpr double kFirstSerial = -657434;
inline constexpr double kLastSerial = 2958465;
inline constexpr int kMonthsPerYear = 12;
inline constexpr int kSecondsPerDay = 24 * 60 * 60;

int DaysInMonth(int year, int month);

// To the second, with the day of the week. Nothing for a serial outside the days above.
std::optional<platform::SystemTime> SerialToDateTime(double serial);

// A part beyond its range counts on: month 13 is January of the next year.
double DateTimeToSerial(const platform::SystemTime& time);
// Nothing when a part is beyond its range.
std::optional<double> ValidDateTimeToSerial(const platform::SystemTime& time);

}  // namespace qalt
