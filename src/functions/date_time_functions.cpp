// The date and time functions.
#include <cmath>
#include <limits>

#include "engine/compile/typed_input.h"
#include "engine/function_table.h"
#include "functions/families.h"
#include "functions/numeric.h"
#include "model/foundation/date_serial.h"
#include "platform/clock.h"

namespace qalt {
namespace {

using platform::SystemTime;

// A part beyond its range counts on, forwards or backwards, as far as the calendar goes.
CellValue Date(double year, double month, double day) {
  // A year below 1900 counts from 1900, so 99 becomes 1999 and 0 becomes 1900. A negative year is
  // shifted as well: -1 becomes 1899.
  constexpr int kFirstFullYear = 1900;
  if (year < kFirstFullYear) year += kFirstFullYear;
  // Year and month become one count of months, so that a month outside 1 to 12 carries into the
  // year. For 1999 and month 14 the count is 1999 * 12 + 13 = 24001, which splits into year 2000
  // and month 2. Month 0 gives 23987, which is December 1998, because floor rounds downwards.
  const double months = std::trunc(year) * kMonthsPerYear + std::trunc(month) - 1;
  const double whole_years = std::floor(months / kMonthsPerYear);
  // The negated form also catches NaN. It must come before the casts below, since converting a
  // double that does not fit uint16_t is undefined.
  if (!(whole_years >= 0 && whole_years <= std::numeric_limits<uint16_t>::max())) {
    return CellValue::Error(ErrorValue::Num);
  }
  const double first_of_month =
      DateTimeToSerial({.year = static_cast<uint16_t>(whole_years),
                        .month = static_cast<uint16_t>(months - whole_years * kMonthsPerYear + 1),
                        .day = 1});
  // The day is added to the serial of the first of the month and not put into the SystemTime, so
  // day 0 is the last day of the month before.
  const double serial = first_of_month + std::trunc(day) - 1;
  if (!(serial >= kFirstSerial && serial <= kLastSerial)) return CellValue::Error(ErrorValue::Num);
  return CellValue::DateTime(serial);
}

// Whole days are dropped. A part may be negative as long as the total is not.
CellValue Time(double hour, double minute, double second) {
  constexpr int kSixty = 60;
  // Each part loses its fraction before they are combined, so 1.5 hours count as one hour and not
  // as 90 minutes.
  const double seconds =
      (std::trunc(hour) * kSixty + std::trunc(minute)) * kSixty + std::trunc(second);
  // NaN passes the first comparison and is stopped by isfinite, as is a total that overflows.
  if (seconds < 0 || !std::isfinite(seconds)) return CellValue::Error(ErrorValue::Num);
  // The remainder drops the whole days: 25 hours are 90000 seconds, which leave 3600, or 1/24 of a
  // day.
  return CellValue::DateTime(std::fmod(seconds, kSecondsPerDay) / kSecondsPerDay);
}

// The member pointer selects which part is read, so one body serves Year through Second in the
// table below.
template <uint16_t SystemTime::*kPart>
void PartOfDate(ValueStack& stack) {
  const double serial = stack.PopDate();
  // A negative serial is turned away before the conversion and ends as !!Val, like a serial that
  // SerialToDateTime cannot convert.
  const std::optional<SystemTime> time = serial < 0 ? std::nullopt : SerialToDateTime(serial);
  PushResult(stack, time ? NumberResult((*time).*kPart) : ErrorValue::Val);
}

NumberResult Weekday(double serial, std::optional<double> type) {
  constexpr int kDaysPerWeek = 7;
  constexpr double kMondayIsOne = 2;
  constexpr double kMondayIsZero = 3;
  const std::optional<SystemTime> time = SerialToDateTime(serial);
  if (!time) return ErrorValue::Val;
  // day_of_week starts at 0 for Sunday. Adding 6 modulo 7 moves the start to Monday: Sunday 0
  // becomes 6, and Monday 1 becomes 0.
  const int since_monday = (time->day_of_week + kDaysPerWeek - 1) % kDaysPerWeek;
  // An absent type equals neither constant, so it falls through to the last line, where Sunday is
  // 1. Any other number does the same and is no error.
  if (type == kMondayIsOne) return since_monday + 1;
  if (type == kMondayIsZero) return since_monday;
  return time->day_of_week + 1;
}

CellValue DateTimeOf(const SystemTime& time) {
  const std::optional<double> serial = ValidDateTimeToSerial(time);
  return serial ? CellValue::DateTime(*serial) : CellValue::Error(ErrorValue::Val);
}

CellValue Now() { return DateTimeOf(platform::LocalTime()); }

CellValue Today() {
  // The clock is read once, so that year, month and day belong to the same moment even around
  // midnight.
  const SystemTime now = platform::LocalTime();
  return DateTimeOf({.year = now.year, .month = now.month, .day = now.day});
}

NumberResult Datevalue(const std::u16string& text) {
  const CellValue value = ParseNonText(text);
  // Text that parses as something other than a date or time, such as a plain number, is refused
  // here too.
  if (!value.IsDateTime()) return ErrorValue::Val;
  return std::trunc(value.number());
}

NumberResult Timevalue(const std::u16string& text) {
  const CellValue value = ParseNonText(text);
  if (!value.IsDateTime()) return ErrorValue::Val;
  // The time of day counts forwards on days with a negative serial too.
  return std::abs(value.number() - std::trunc(value.number()));
}

constexpr HandlerRow kRows[] = {
    {Function::Date, Numeric<Date>},
    {Function::Time, Numeric<Time>},
    {Function::Year, PartOfDate<&SystemTime::year>},
    {Function::Month, PartOfDate<&SystemTime::month>},
    {Function::Day, PartOfDate<&SystemTime::day>},
    {Function::Hour, PartOfDate<&SystemTime::hour>},
    {Function::Minute, PartOfDate<&SystemTime::minute>},
    {Function::Second, PartOfDate<&SystemTime::second>},
    {Function::Weekday, Numeric<Weekday>},
    {Function::Now, Numeric<Now>},
    {Function::Today, Numeric<Today>},
    {Function::Datevalue, Numeric<Datevalue>},
    {Function::Timevalue, Numeric<Timevalue>},
};

}  // namespace

void InstallDateTimeFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
