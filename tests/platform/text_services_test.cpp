/*
 * Checks locale conventions, date and time pictures, code pages, case mapping and UTF-8
 * conversion. The current locale is global: SetLocale changes it, and UserLocale, AnsiCodePage and
 * the formatting calls follow it, so the LocaleTest fixture sets en_US before each test and goes
 * back to the empty name after it. With an empty name, SetLocale goes by the environment, which
 * the money test controls through Environment.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/characters.h"
#include "platform/code_page.h"
#include "platform/locale.h"

namespace qalt::platform {
namespace {

class LocaleTest : public testing::Test {
 protected:
  LocaleTest() { SetLocale("en_US"); }
  ~LocaleTest() override { SetLocale({}); }
};

TEST_F(LocaleTest, DescribesConventions) {
  const struct {
    const char* name;
    std::u16string_view separators;  // Decimal, list, thousands, date, time.
    DateOrder order;
    bool clock_24_hours;
    CurrencyPosition currency;
    CodePage code_page;
  } kCases[] = {
      {"C", u".,,/:", DateOrder::MonthDayYear, false, CurrencyPosition::Before, 1252},
      {"de_DE", u",;..:", DateOrder::DayMonthYear, true, CurrencyPosition::AfterWithBlank, 1252},
      {"ru_RU", u",;\u00A0.:", DateOrder::DayMonthYear, true, CurrencyPosition::AfterWithBlank,
       1251},
      {"ja_JP", u".,,/:", DateOrder::YearMonthDay, true, CurrencyPosition::Before, 932},
  };
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.name);
    SetLocale(expected.name);
    const LocaleInfo& info = UserLocale();
    EXPECT_EQ((std::u16string{info.decimal_separator, info.list_separator, info.thousands_separator,
                              info.date_separator, info.time_separator}),
              expected.separators);
    EXPECT_EQ(info.date_order, expected.order);
    EXPECT_EQ(info.long_date_order, expected.order);
    EXPECT_EQ(info.clock_24_hours, expected.clock_24_hours);
    EXPECT_EQ(info.currency_position, expected.currency);
    EXPECT_EQ(AnsiCodePage(), expected.code_page);
  }
  SetLocale("de_DE");
  // The field is an index into the table of forms, where n stands for the amount and $ for the
  // symbol.
  EXPECT_EQ(kNegativeCurrencyForms[UserLocale().negative_currency_form], u"-n $");
}

// Sets variables of the environment for as long as it lives.
class Environment {
 public:
  // A null value unsets the variable. The old value is copied before the change, because setenv
  // may invalidate the pointer from getenv. A name must be listed only once: values are restored
  // in the order of saving, so a second entry would put back the first entry's value.
  explicit Environment(std::initializer_list<std::pair<const char*, const char*>> variables) {
    for (const auto& [name, value] : variables) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      value ? setenv(name, value, 1) : unsetenv(name);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : saved_)
      value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(LocaleTest, TakesTheWholeFormOfMoneyFromTheMonetaryLocale) {
  const auto money = [](const char* monetary) {
    // LC_ALL would override LC_MONETARY and has to go. With LC_MONETARY unset, LANG decides, so
    // money(nullptr) gives the German form although the messages are English.
    const Environment environment{{"LC_ALL", nullptr},
                                  {"LANG", "de_DE.UTF-8"},
                                  {"LC_MONETARY", monetary},
                                  {"LC_MESSAGES", "en_US.UTF-8"},
                                  {"LANGUAGE", "en_US"}};
    SetLocale({});
    const LocaleInfo& info = UserLocale();
    return std::tuple(info.currency_symbol, info.currency_position,
                      kNegativeCurrencyForms[info.negative_currency_form]);
  };
  EXPECT_EQ(money(nullptr), std::tuple(u"€", CurrencyPosition::AfterWithBlank, u"-n $"));
  EXPECT_EQ(money("en_US.UTF-8"), std::tuple(u"$", CurrencyPosition::Before, u"($n)"));
  EXPECT_EQ(money("ja_JP.UTF-8"), std::tuple(u"￥", CurrencyPosition::Before, u"($n)"));
}

TEST_F(LocaleTest, FormatsPictures) {
  constexpr SystemTime kTime{
      .year = 2004, .month = 10, .day_of_week = 0, .day = 3, .hour = 0, .minute = 5, .second = 9};
  // The day is a Sunday, October 3: M and d have no padding, yy gives 04 and a single y only 4.
  EXPECT_EQ(FormatDate(kTime, u"M/d/yy dd y yyyy"), u"10/3/04 03 4 2004");
  EXPECT_EQ(FormatDate(kTime, u"ddd dddd MMM MMMM 'day''s' h"), u"Sun Sunday Oct October day's h");
  // Hour 0 reads 12 with h, 0 with H and 00 with HH; d means nothing in a time and is copied.
  EXPECT_EQ(FormatTime(kTime, u"h:mm:ss tt|H:m t|HH d"), u"12:05:09 AM|0:5 A|00 d");
  EXPECT_EQ(FormatTime({.hour = 15}, u"h tt H"), u"3 PM 15");
  SetLocale("de_DE");
  EXPECT_EQ(FormatDate(kTime, u"dddd d-MMM"), u"Sonntag 3-Okt");
}

TEST_F(LocaleTest, ConvertsCodePages) {
  // 0x81 has no character in code page 1252 and comes through as U+0081.
  EXPECT_EQ(FromCodePage("\x80 \xE4\x81", 1252), u"€ ä\u0081");
  EXPECT_EQ(FromCodePage("\x93\xFA\x96\x7B", 932), u"日本");
  EXPECT_EQ(FromCodePage("\xE0", 1255), u"א");
  EXPECT_EQ(FromCodePage(std::string(5000, '\xE4'), 4711), std::u16string(5000, u'ä'));
  // The emoji takes two units but gives one question mark, and the Cyrillic letter gives the
  // other.
  EXPECT_EQ(ToCodePage(u"ä😀Яz", 1252), "\xE4??z");
  EXPECT_TRUE(IsCodePageAvailable(1250));
  for (const CodePage missing : {0, 500, 1200, 4711}) EXPECT_FALSE(IsCodePageAvailable(missing));
}

TEST(CharactersTest, MapsCaseUnitByUnit) {
  // In full, ß would become SS, but mapping unit by unit must keep the length, so it stays.
  EXPECT_EQ(ToUpper(u"straße я1"), u"STRAßE Я1");
  EXPECT_TRUE(EqualsNoCase(u"ÄbC", u"äBc"));
  // Where the full mapping takes more than one unit, the simple one still holds.
  EXPECT_EQ(ToLower(u"İSTANBUL"), u"istanbul");
  EXPECT_EQ(ToUpper(u"ᾀᾗᾧᾳῃῳ"), u"ᾈᾟᾯᾼῌῼ");
  EXPECT_EQ(ToLower(u"ᾈᾟᾯᾼῌῼ"), u"ᾀᾗᾧᾳῃῳ");
  EXPECT_LT(CompareNoCase(u"a", u"B"), 0);
  EXPECT_GT(CompareNoCase(u"ab", u"A"), 0);
}

TEST(CharactersTest, ConvertsUtf8) {
  EXPECT_EQ(FromUtf8(ToUtf8(u"\uFEFFaä😀")), u"\uFEFFaä😀");
  EXPECT_EQ(FromUtf8("a\xC3"), u"a\uFFFD");
  EXPECT_TRUE(IsValidUtf8("aä😀"));
  // A sequence cut short, a Latin-1 byte, an overlong zero and an encoded surrogate.
  for (const char* bad : {"a\xC3", "\xE4 b", "\xC0\x80", "\xED\xA0\x80"})
    EXPECT_FALSE(IsValidUtf8(bad));
}

}  // namespace
}  // namespace qalt::platform
