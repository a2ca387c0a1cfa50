// How the user writes numbers, money, dates and times.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qalt {

enum class DateOrder : uint8_t { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };

enum class CurrencyPosition : uint8_t {
  Before = 0,
  After = 1,
  BeforeWithBlank = 2,
  AfterWithBlank = 3,
};

// The pictures from which the built-in date and time formats are made.
enum class Picture {
  ShortDate,
  DayMonthYear,
  DayMonth,
  MonthYear,
  Time12,
  Time24,
  Time12WithSeconds,
  Time24WithSeconds,
  LongDate,
};

struct LocaleSettings {
  // Fills the record from the user's locale.
  void Load();

  const std::u16string& picture(Picture which) const { return pictures[static_cast<int>(which)]; }
  bool HasNegativeCurrencyInParentheses() const;

  char16_t decimal_separator = u'.';
  char16_t list_separator = u',';
  char16_t thousands_separator = u',';
  char16_t date_separator = u'/';
  char16_t time_separator = u':';
  bool is_24_hour = false;
  DateOrder date_order = DateOrder::MonthDayYear;
  DateOrder long_date_order = DateOrder::MonthDayYear;
  std::u16string currency_symbol;
  CurrencyPosition currency_position = CurrencyPosition::Before;
  int negative_currency_form = 0;
  std::array<std::u16string, static_cast<int>(Picture::LongDate) + 1> pictures;
  std::u16string am_text;
  std::u16string pm_text;
};

// The process's settings, loaded once at start-up.
LocaleSettings& CurrentLocale();

}  // namespace qalt
