/*
 * Passes typed text through CellValue::ParseInput and the narrower number and date parsers, and
 * checks the value, its shown text and the number format it suggests. Text that fits no other kind
 * stays text, but a formula with a mistake fails and leaves an error pending. The locale and the
 * clock both affect the reading, so tests set them before parsing.
 */
#include "engine/compile/typed_input.h"

#include "platform/clock.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using TypedInputTest = WorkbookTest;
using enum ValueKind;

// A row that leaves out the hint gets an empty optional, so it requires that no format is
// suggested.
struct Case {
  const char* typed;
  ValueKind kind;
  const char* text;
  std::optional<int> hint;
};

void Check(std::initializer_list<Case> cases) {
  for (const Case& each : cases) {
    SCOPED_TRACE(each.typed);
    const ParsedInput input = CellValue::ParseInput(Wide(each.typed), {}).value();
    EXPECT_EQ(input.value->kind, each.kind);
    EXPECT_EQ(Narrow(input.value->ToText()), each.text);
    EXPECT_EQ(input.format_hint, each.hint);
    EXPECT_FALSE(ErrorStatus::IsPending());
  }
}

TEST_F(TypedInputTest, ReadsEnglish) {
  // The year is fixed because "3/4/" leaves it out and takes the current one, here 2011.
  platform::SetTime(platform::SystemTime{.year = 2011, .month = 6, .day = 1});
  Check({{"", Empty, ""},
         {" + 5 ", Number, "5"},
         {"-1.5e3", Number, "-1500"},
         {"-50 %", Number, "-0.5", builtin_format::Percent},
         {"TRUE", Logical, "true"},
         {"3/4/29", DateTime, "3/4/29", builtin_format::ShortDate},
         {"3/4/", DateTime, "3/4/11", builtin_format::ShortDate},
         {"3/4/2005 1:02 pm", DateTime, "3/4/05 13:02:00", builtin_format::DateAndTime},
         {"12:30 AM", DateTime, "0:30:00", builtin_format::Time12},
         {"12:30", DateTime, "12:30:00", builtin_format::Time24},
         {"12:30:01PM", DateTime, "12:30:01", builtin_format::Time12WithSeconds},
         {"23:59:59", DateTime, "23:59:59", builtin_format::Time24WithSeconds},
         {"'123", Text, "123"},
         {"'", Text, ""},
         {"=1+a1", Formula, "=1+A1"}});
  platform::SetTime(std::nullopt);
  // Each of these comes close to a number, date, logical or formula, such as 2/30/2001, a day that
  // doesn't exist. They must come back character for character, spaces included.
  for (const char* text :
       {" ",     "5 6",      "--5",   "%50", "5%%", "+true", "true%", "3/4", "2/30/2001", "24:00",
        "-1:00", "1:00 pmx", "1e999", "1e",  ".",   "1,5",   "!!NA",  " =1", "\"a",       "A1"}) {
    Check({{text, Text, text}});
  }
}

TEST_F(TypedInputTest, ReadsGerman) {
  UseLocale("de_DE");
  Check({{"-12,5", Number, "-12,5"},
         {"12.5", Text, "12.5"},
         {"24.12.2005", DateTime, "24.12.05", builtin_format::ShortDate},
         {"12:30", DateTime, "12:30:00", builtin_format::Time24}});
}

TEST_F(TypedInputTest, GivesExactValues) {
  // The comparison is exact. Multiplying 57 by 0.01 in doubles gives 0.5700000000000001, while
  // dividing by 100 gives 0.57.
  EXPECT_EQ(ParseNumberText(u"57%"), 0.57);
  EXPECT_EQ(Evaluate("=57%")->number(), 0.57);
  // Two-digit years split between 29 and 30: 30 is read as 1930 and 29 as 2029, which is 36160
  // days later.
  EXPECT_EQ(ParseWholeDate(u"1/1/30"), 10959);
  EXPECT_EQ(ParseWholeDate(u"1/1/29"), 47119);
  EXPECT_FALSE(ParseWholeDate(u"1/1/30 6:00"));
  EXPECT_FALSE(ParseNumberText(u"=1"));
}

TEST_F(TypedInputTest, LeavesTheWorkbookAndAPendingErrorAlone) {
  Check({{"[note]text", Text, "[note]text"}});
  EXPECT_EQ(book().external_books.size(), 1);

  EXPECT_FALSE(CellValue::ParseInput(u"=A1+", {}));
  // The error from the line above is still pending. Parsing a number works regardless, and the
  // failure of 10:70 below doesn't replace the first error.
  EXPECT_EQ(ParseNumberText(u"12"), 12);
  EXPECT_FALSE(ParseNumberText(u"10:70"));
  EXPECT_EQ(ErrorStatus::Clear(), Error::UnexpectedEnd);
}

}  // namespace
}  // namespace qalt
