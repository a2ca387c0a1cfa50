// How the user writes numbers, money, dates and times.
#pragma once

#include <array>
#include <string>

#include "platform/locale.h"

namespace qalt {

using platform::CurrencyPosition;
using platform::DateOrder;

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

struct LocaleSettings : platform::LocaleInfo {
  using Pictures = std::array<std::u16string, static_cast<int>(Picture::LongDate) + 1>;

  // Fills the record from the user's locale.
  void Load();
  // Those of a locale that writes dates in that order, with those separators.
  static Pictures PicturesOf(DateOrder order, char16_t date_separator, char16_t time_separator);

  const std::u16string& picture(Picture which) const { return pictures[static_cast<int>(which)]; }
  bool HasNegativeCurrencyInParentheses() const;

  Pictures pictures;
};

// The process's settings, loaded once at start-up.
LocaleSettings& CurrentLocale();

}  // namespace qalt
