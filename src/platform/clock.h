// The date, the time of day and elapsed time.
#pragma once

#include <cstdint>
#include <optional>

namespace qalt::platform {

// A moment in the Gregorian calendar, broken down.
struct SystemTime {
  uint16_t year = 0;
  uint16_t month = 0;        // 1 to 12.
  uint16_t day_of_week = 0;  // 0 is Sunday.
  uint16_t day = 0;          // 1 to 31.
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;
  bool operator==(const SystemTime&) const = default;
};

// Now, in the user's time zone.
SystemTime LocalTime();
// Now, in UTC.
SystemTime UniversalTime();
// A moment given in seconds since 1970 UTC, in the user's time zone.
SystemTime LocalTimeOf(int64_t seconds_since_1970);
// Milliseconds since some fixed moment. Never goes back.
uint64_t TickCount();

// For tests: stops both calendar clocks at that time, or lets them run again.
void SetTime(std::optional<SystemTime> time);

}  // namespace qalt::platform
