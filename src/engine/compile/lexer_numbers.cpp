// The lexer's steps for numbers, dates and times.
#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/compile/lexer.h"
#include "model/foundation/date_serial.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/text.h"
#include "platform/characters.h"

namespace qalt {
namespace {

constexpr int kRadix = 10;
constexpr int kNoon = 12;
constexpr platform::SystemTime kDayZero{.year = 1899, .month = 12, .day = 30};

// Two digits name a year from 1930 to 2029.
int WholeYear(int year) {
  constexpr int kCentury = 100;
  constexpr int kFirstYear = 1930;
  if (year >= kCentury) return year;
  return kFirstYear + (year + kCentury - kFirstYear % kCentury) % kCentury;
}

// Any part of a date or a reference is invalid long before this, so the digits may run on.
uint16_t Saturated(int part) { return static_cast<uint16_t>(std::min<int>(part, UINT16_MAX)); }

// Whether the digits, with their optional point, times ten to the exponent are less than 1.
bool IsBelowOne(std::string_view mantissa, int64_t exponent) {
  const auto point = static_cast<int64_t>(std::min(mantissa.find('.'), mantissa.size()));
  return point - static_cast<int64_t>(mantissa.find_first_not_of("0.")) + exponent <= 0;
}

}  // namespace

// Stops growing at a value beyond any row, year or exponent.
int Lexer::ReadDigits() {
  constexpr int kCeiling = 100'000'000;
  int value = 0;
  for (const char16_t digit : ReadWhile(IsDigit)) {
    value = std::min(value * kRadix + (digit - u'0'), kCeiling);
  }
  return value;
}

void Lexer::ScanNumber() {
  if (ScanDateTime()) return;

  ReadWhile(IsDigit);
  if (Skip(decimal_separator_)) ReadWhile(IsDigit);
  const size_t mantissa_length = spelling().size();
  int exponent = 0;
  const bool has_sign = Peek(1) == u'+' || Peek(1) == u'-';
  if (ToUpper(Peek()) == u'E' && IsDigit(Peek(1 + has_sign))) {
    const bool negative = Peek(1) == u'-';
    cursor_ += 1 + has_sign;
    exponent = negative ? -ReadDigits() : ReadDigits();
  }

  std::string digits;
  for (const char16_t c : spelling()) {
    digits += c == decimal_separator_ ? '.' : static_cast<char>(c);
  }
  double number = 0;
  const std::errc failure =
      std::from_chars(digits.data(), digits.data() + digits.size(), number).ec;
  if (failure == std::errc::invalid_argument) {
    ErrorStatus::Set(Error::UnexpectedCharacter);
  } else if (failure != std::errc{} && !IsBelowOne({digits.data(), mantissa_length}, exponent)) {
    ErrorStatus::Set(Error::NumberOutOfBounds);
  }
  SetConstant(TokenKind::Number, CellValue::Number(number));
}

// True when the text has the form of a date or a time, be it a valid one or not.
bool Lexer::ScanDateTime() {
  token_.date_flags = {};
  platform::SystemTime moment = kDayZero;
  const bool has_date = ScanDate(moment);
  const size_t date_end = cursor_;
  SkipSpace();
  if (!ScanTime(moment)) {
    cursor_ = date_end;
    if (!has_date) return false;
  }
  const std::optional<double> serial = ValidDateTimeToSerial(moment);
  if (!serial) ErrorStatus::Set(Error::InvalidDateTime);
  SetConstant(TokenKind::DateTime, CellValue::DateTime(serial.value_or(0)));
  return true;
}

bool Lexer::ScanDate(platform::SystemTime& moment) {
  const LocaleSettings& locale = CurrentLocale();
  const auto is_no_date = [this] {
    cursor_ = token_start_;
    return false;
  };
  if (!IsDigit(Peek())) return false;
  const int first = ReadDigits();
  if (!Skip(locale.date_separator) || !IsDigit(Peek())) return is_no_date();
  const int second = ReadDigits();
  if (!Skip(locale.date_separator)) return is_no_date();

  const bool day_first = locale.date_order == DateOrder::DayMonthYear;
  int month = day_first ? second : first;
  int day = day_first ? first : second;
  int year = 0;
  if (!IsDigit(Peek())) {
    year = platform::LocalTime().year;
  } else if (locale.date_order == DateOrder::YearMonthDay) {
    year = first;
    month = second;
    day = ReadDigits();
  } else {
    year = ReadDigits();
  }
  moment = {.year = Saturated(WholeYear(year)), .month = Saturated(month), .day = Saturated(day)};
  token_.date_flags.has_date = true;
  return true;
}

bool Lexer::ScanTime(platform::SystemTime& moment) {
  const LocaleSettings& locale = CurrentLocale();
  // Where both are a dot, as they can be in a task, 1.5 is a number.
  if (locale.time_separator == decimal_separator_ || !IsDigit(Peek())) return false;
  int hour = ReadDigits();
  if (!Skip(locale.time_separator)) return false;

  const auto read_part = [this] {
    if (!IsDigit(Peek())) ErrorStatus::Set(Error::InvalidDateTime);
    return Saturated(ReadDigits());
  };
  DateFlags& flags = token_.date_flags;
  flags.has_time = true;
  moment.minute = read_part();
  flags.has_seconds = Skip(locale.time_separator);
  if (flags.has_seconds) moment.second = read_part();

  if (SkipDesignator(locale.am_text)) {
    if (hour == kNoon) hour = 0;
  } else if (SkipDesignator(locale.pm_text) && hour != kNoon) {
    hour += kNoon;
  }
  moment.hour = Saturated(hour);
  return true;
}

bool Lexer::SkipDesignator(std::u16string_view designator) {
  const size_t start = cursor_;
  SkipSpace();
  const char16_t after = Peek(designator.size());
  const bool found = !designator.empty() && !platform::IsLetter(after) && after != u'.' &&
                     EqualsNoCase(text_.substr(cursor_, designator.size()), designator);
  cursor_ = found ? cursor_ + designator.size() : start;
  token_.date_flags.has_am_pm = found;
  return found;
}

}  // namespace qalt
