// The record that says how a number or a date is written.
#pragma once

#include <string>
#include <string_view>

namespace qalt {

// The indices of the number formats that every new workbook starts with.
namespace builtin_format {
enum : int {
  General = 0,
  Integer = 1,
  Fixed = 2,
  WholeCurrency = 3,
  Currency = 4,
  Percent = 5,
  ShortDate = 6,
  DayMonthYear = 7,
  DayMonth = 8,
  MonthYear = 9,
  Time12 = 10,
  Time24 = 11,
  Time12WithSeconds = 12,
  Time24WithSeconds = 13,
  DateAndTime = 14,
  Text = 15,
};

// The dates and times, whose pictures follow the user's locale whichever locale a file comes from.
constexpr bool IsDateTime(int index) { return index >= ShortDate && index <= DateAndTime; }
}  // namespace builtin_format

// What stands around the digits. A negative number has no minus sign but the one in its prefix.
struct Affixes {
  std::u16string prefix;
  std::u16string suffix;
  bool operator==(const Affixes&) const = default;
};

// A new record is the General number format. A format applies only to values of its own kind.
struct NumberFormat {
  // Kind::General, the "Text" format, shows every value in its general way.
  enum class Kind { General = 3, Number = 4, DateTime = 13 };

  static NumberFormat InitNumber(int decimals, bool thousands, Affixes positive, Affixes negative);
  // Either picture may be empty.
  static NumberFormat InitDateTime(std::u16string_view date_picture,
                                   std::u16string_view time_picture);
  static NumberFormat InitGeneral();

  bool Equals(const NumberFormat& other) const;
  size_t Hash() const;

  // As a format string of Excel, and the nearest to one. Defined in files/.
  std::u16string ToExcelString() const;
  static NumberFormat FromExcelString(std::u16string_view text);

  Kind kind = Kind::Number;

  // Of Kind::Number.
  bool general = true;
  int decimals = 0;
  bool percent = false;  // An affix holds a "%", so the number is shown times 100.
  bool thousands = false;
  Affixes positive;
  Affixes negative;

  // Of Kind::DateTime.
  std::u16string date_picture;
  std::u16string time_picture;
};

}  // namespace qalt
