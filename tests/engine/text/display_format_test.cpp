/*
 * Checks the text that a cell shows for its value under a number format, with and without a limit
 * on the width. Tables pair a value and a format with the expected text, for plain numbers,
 * decorated numbers and dates in turn. The format is either the index of a built-in one or a
 * NumberFormat made in the test. Changing the locale changes the separators but not the currency
 * sign that belongs to the format.
 */
#include "engine/text/display_format.h"

#include <limits>
#include <tuple>

#include "support/workbook_test.h"

namespace qalt {
namespace {

using DisplayFormatTest = WorkbookTest;

std::string Show(const CellValue& value, const auto& format) {
  return Narrow(FormatValueForDisplay(value, format));
}

TEST_F(DisplayFormatTest, GeneralNumbersHaveFourteenDigits) {
  // 1e10 and 0.0001 are still written out, while 12345678901 and 0.00005 take an exponent.
  // Rounding to fourteen digits turns 9.99999999999999 into 10.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {2.0 / 3, "0.66666666666667"},
      {-200.0 / 3, "-66.666666666667"},
      {0.1 + 0.2, "0.3"},
      {9.99999999999999, "10"},
      {1e10, "10000000000"},
      {12345678901, "1.2345678901e10"},
      {1e-4, "0.0001"},
      {-0.00005, "-5e-5"},
      {1e100, "1e100"},
      {std::numeric_limits<double>::infinity(), "!!Num"},
  };
  for (const auto& [number, text] : cases) {
    EXPECT_EQ(Show(CellValue::Number(number), builtin_format::General), text);
  }
}

TEST_F(DisplayFormatTest, FixedFormatsRoundAndDecorate) {
  const auto money = NumberFormat::InitNumber(2, true, {u"$"}, {u"(", u")"});
  const auto whole = NumberFormat::InitNumber(0, true, {}, {u"-"});
  // The double nearest 1.005 lies slightly below it, yet it has to round up to 1.01 as its decimal
  // digits suggest. 4503599627370497 is 2^52+1, where adding a half before cutting off would
  // already give the next even number. A date format leaves a plain number as it is.
  const std::tuple<double, NumberFormat, const char*> cases[] = {
      {1234.5, money, "$1,234.50"},
      {-1234567.5, money, "(1,234,567.50)"},
      {1.005, money, "$1.01"},
      {999.995, money, "$1,000.00"},
      {2.5, whole, "3"},
      {-2.5, whole, "-3"},
      {123456, whole, "123,456"},
      {4503599627370497, whole, "4,503,599,627,370,497"},
      {0.25, book().number_formats[builtin_format::Percent], "25.00%"},
      {1.0 / 3, NumberFormat::InitNumber(30, false, {}, {}), "0.333333333"},
      {1.5, book().number_formats[builtin_format::ShortDate], "1.5"},
  };
  for (const auto& [number, format, text] : cases) {
    EXPECT_EQ(Show(CellValue::Number(number), format), text);
  }
  EXPECT_TRUE(Show(CellValue::Number(1.5e308), money).starts_with("$150,000,"));

  UseLocale("de_DE");
  EXPECT_EQ(Show(CellValue::Number(1234.5), money), "$1.234,50");
  EXPECT_EQ(FormatFixedDecimals(2.5, 2, TrailingZeros::Strip), u"2,5");
  // Stripping ends at the decimal separator: 30,00 becomes 30 and not 3.
  EXPECT_EQ(FormatFixedDecimals(30, 2, TrailingZeros::Strip), u"30");
  EXPECT_EQ(FormatFixedDecimals(3, 2), u"3,00");
}

TEST_F(DisplayFormatTest, DatesShowThePartsThatTheyHave) {
  using namespace builtin_format;
  // Serial 2 is January 1, 1900. Without a whole part no date is shown, and without a fraction no
  // time. For negative serials the fraction still counts forward from midnight, so -1.25 is 6:00
  // on the day of -1.
  const std::tuple<double, int, const char*> cases[] = {
      {0, General, "0:00:00"},
      {0.5, General, "12:00:00"},
      {1.5, General, "12/31/99 12:00:00"},
      {2, Currency, "1/1/00"},
      {-1, General, "12/29/99"},
      {-1.25, General, "12/29/99 6:00:00"},
      {38415.75, DayMonthYear, "4-Mar-05"},
      {38415.75, Time12, "6:00 PM"},
      {38415.75, DateAndTime, "3/4/05 18:00"},
      {3e6, General, "!!ErrDateTime"},
      {3e6, Time24, "!!ErrDateTime"},
  };
  for (const auto& [serial, format, text] : cases) {
    EXPECT_EQ(Show(CellValue::DateTime(serial), format), text);
  }
}

TEST_F(DisplayFormatTest, FitsAWidth) {
  using namespace builtin_format;
  const CellValue pi = CellValue::Number(3.14159265358979);
  // General drops decimals until the number fits. What can't be shortened becomes one "#" for each
  // character of its full text, so 123456789 gives nine, even in a width of two. A rounded -0.001
  // loses its sign along with its digits, and a logical value is never cut.
  const std::tuple<CellValue, int, int, const char*, bool> cases[] = {
      {pi, General, 2, "3", false},
      {pi, General, 5, "3.142", false},
      {pi, General, 8, "3.141593", true},
      {pi, General, 14, "3.14159265", true},
      {pi, Fixed, 3, "####", false},
      {CellValue::Number(123456789), General, 2, "#########", false},
      {CellValue::Number(-0.001), General, 4, "0", false},
      {CellValue::DateTime(2), General, 2, "######", false},
      {CellValue::Logical(false), General, 2, "false", true},
  };
  for (const auto& [value, format, characters, text, complete] : cases) {
    const int width = characters * FakeMeasurer::kCharacter.width;
    const FittedText fitted = FormatValueForDisplay(value, format, width, ui.measurer);
    EXPECT_EQ(Narrow(fitted.text), text);
    EXPECT_EQ(fitted.complete, complete) << text;
  }
}

TEST_F(DisplayFormatTest, ACellShowsNoneOfItsTask) {
  Put("A1", "Go#Icon:1#Task:Beep()");
  EXPECT_EQ(Shown("A1"), "Go");
}

}  // namespace
}  // namespace qalt
