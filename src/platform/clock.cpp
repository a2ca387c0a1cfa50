/*
 * Reads the system clocks and breaks moments down into calendar fields. LocalTime and
 * UniversalTime both go through Now and differ only in the calendar function they hand it, and a
 * time kept by SetTime replaces the reading of both. LocalTimeOf and TickCount pay no heed to that
 * stopped time.
 */
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace qalt::platform {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// localtime_r or gmtime_r.
using Calendar = std::tm* (*)(const std::time_t*, std::tm*);

std::optional<SystemTime> stopped_at;

SystemTime BreakDown(std::time_t seconds, Calendar calendar) {
  constexpr int kFirstYear = 1900;
  constexpr int kLastSecond = 59;  // A leap second is not a time that a cell can hold.
  std::tm parts{};
  calendar(&seconds, &parts);
  return {.year = static_cast<uint16_t>(parts.tm_year + kFirstYear),
          .month = static_cast<uint16_t>(parts.tm_mon + 1),
          .day_of_week = static_cast<uint16_t>(parts.tm_wday),
          .day = static_cast<uint16_t>(parts.tm_mday),
          .hour = static_cast<uint16_t>(parts.tm_hour),
          .minute = static_cast<uint16_t>(parts.tm_min),
          .second = static_cast<uint16_t>(std::min(parts.tm_sec, kLastSecond))};
}

SystemTime Now(Calendar calendar) {
  // A stopped clock gives local time and UTC the same fields, with no shift between zones.
  if (stopped_at) return *stopped_at;
  const auto elapsed = std::chrono::system_clock::now().time_since_epoch();
  // Rounds down and not toward zero, so the remainder is 0 to 999 ms even before 1970: -0.25 s
  // becomes second -1 and 750 ms.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(elapsed);
  SystemTime time = BreakDown(seconds.count(), calendar);
  time.milliseconds = static_cast<uint16_t>(duration_cast<milliseconds>(elapsed - seconds).count());
  return time;
}

}  // namespace

SystemTime LocalTime() { return Now(localtime_r); }

SystemTime UniversalTime() { return Now(gmtime_r); }

SystemTime LocalTimeOf(int64_t seconds_since_1970) {
  return BreakDown(seconds_since_1970, localtime_r);
}

uint64_t TickCount() {
  return duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SetTime(std::optional<SystemTime> time) { stopped_at = time; }

}  // namespace qalt::platform
