// The user's conventions for numbers, money, dates and times.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/code_page.h"

namespace qalt::platform {

enum class DateOrder : uint8_t { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };

enum class CurrencyPosition : uint8_t {
  Before = 0,
  After = 1,
  BeforeWithBlank = 2,
  AfterWithBlank = 3
};

struct LocaleInfo {
  char16_t decimal_separator = u'.';
  char16_t list_separator = u',';  // ';' where the decimal separator is ','.
  char16_t thousands_separator = u',';
  char16_t date_separator = u'/';
  char16_t time_separator = u':';
  bool clock_24_hours = false;
  DateOrder date_order = DateOrder::MonthDayYear;
  DateOrder long_date_order = DateOrder::MonthDayYear;
  std::u16string currency_symbol;
  CurrencyPosition currency_position = CurrencyPosition::Before;
  uint8_t negative_currency_form = 0;  // An index into kNegativeCurrencyForms.
  std::u16string am_text;
  std::u16string pm_text;
  std::u16string short_date_picture;  // For FormatDate.
  CodePage ansi_code_page = kWesternCodePage;
};

// The characters that a locale may put between the parts of a date, and of a time. The first of
// each stands where the locale's own formats show none.
inline constexpr std::u16string_view kDateSeparators = u"/.-";
inline constexpr std::u16string_view kTimeSeparators = u":.";

// Where a negative amount has its symbol ('$'), its digits ('n') and its sign.
inline constexpr std::u16string_view kNegativeCurrencyForms[] = {
    u"($n)", u"-$n",  u"$-n",  u"$n-",  u"(n$)", u"-n$",  u"n-$",   u"n$-",
    u"-n $", u"-$ n", u"n $-", u"$ n-", u"$ -n", u"n- $", u"($ n)", u"(n $)"};

// The locale that LANG and LC_* name; American English where they name none.
const LocaleInfo& UserLocale();

// Both copy what stands in single quotes ('' is a quote), and any character without a meaning.
//
// d, dd: the day; ddd, dddd: its short and long name. M, MM: the month; MMM, MMMM: its names.
// y, yy: the year in its century; yyy, yyyy: the whole year.
std::u16string FormatDate(const SystemTime& time, std::u16string_view picture);
// h, hh: the hour of 12; H, HH: of 24. m, mm: minutes. s, ss: seconds.
// tt: the AM or PM text; t: its first character.
std::u16string FormatTime(const SystemTime& time, std::u16string_view picture);

// For tests: makes a locale such as "de_DE" the user's. An empty name goes back to the host's.
void SetLocale(std::string_view name);

}  // namespace qalt::platform
