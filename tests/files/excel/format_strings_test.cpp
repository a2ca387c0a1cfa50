/*
 * Checks how number formats, packed numbers and book names pass between Excel's forms and the
 * program's own. Formats are read from Excel's text and judged by what they show, then written
 * back as text. Packed numbers are only decoded, while the names of other books are both encoded
 * and decoded, with their control characters spelled out in the expected strings.
 */
#include <gtest/gtest.h>

#include "engine/text/display_format.h"
#include "files/excel/cell_fields.h"
#include "files/excel/xls/book_names.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using FormatStrings = WorkbookTest;

// The value must be of the format's kind, so a date format gets the number as a date. That lets
// one list of cases hold both kinds.
std::string Show(std::string_view excel_text, double number) {
  const NumberFormat format = NumberFormat::FromExcelString(Wide(excel_text));
  const bool is_date = format.kind == NumberFormat::Kind::DateTime;
  return Narrow(FormatValueForDisplay(
      is_date ? CellValue::DateTime(number) : CellValue::Number(number), format));
}

TEST_F(FormatStrings, ShowWhatExcelMeansOrElseTheGeneralNumber) {
  constexpr double kMoment = 36585 + (13 * 3600 + 4 * 60 + 5) / 86400.0;  // 29 February 2000.
  // A format with no counterpart falls back to the general number, as "0.00E+00" does for 0.00125.
  // In the accounting format, padding and fill marks are dropped and the second section brings its
  // own parentheses, so -7 shows as $(7) without a minus sign. In "mm:ss.0" and "[h]:mm" the mm
  // means minutes, elsewhere without an hour or second beside it the month.
  const struct {
    const char* text;
    double number;
    const char* shown;
  } kCases[] = {
      {"#,##0.00_);(#,##0.00)", 1234.5, "1,234.50"},
      {"#,##0.00_);(#,##0.00)", -1234.5, "(1,234.50)"},
      {R"("$"0.0" each;")", -2, "-$2.0 each;"},
      {R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))", -7, "$(7)"},
      {"0.0%", 0.125, "12.5%"},
      {R"(0" %")", 12, "12 "},
      {"0.00;[Red]0.00", -2, "-2.00"},
      {"0;@", -2, "-2"},
      {"[Blue][$€-407]0.00", 2, "€2.00"},
      {"GENERAL", 1.25, "1.25"},
      {"[$-1010409]General", 1.25, "1.25"},
      {"@", 1.25, "1.25"},
      {"0.00E+00", 0.00125, "0.00125"},
      {"# ?/?", 1.25, "1.25"},
      {R"(0.0,,"M")", 1500000, "1500000"},
      {R"([>999]#,"K";0)", 1.25, "1.25"},
      {"dd/mm/yyyy", kMoment, "29/2/2000"},
      {R"([$-F800]dddd\,\ mmmm\ dd\,\ yyyy)", kMoment, "Tuesday, Feb 29, 2000"},
      {R"(d" de "mmm;@)", kMoment, "29 de Feb"},
      {"[$-409]h:mm AM/PM", kMoment, "1:04 PM"},
      {"dd/mm/yyyy hh:mm", kMoment, "29/2/2000 13:04"},
      {"mm:ss.0", kMoment, "04:05"},
      {"[h]:mm", kMoment, "13:04"},
  };
  for (const auto& [text, number, shown] : kCases) EXPECT_EQ(Show(text, number), shown) << text;

  EXPECT_EQ(NumberFormat::FromExcelString(u"@").kind, NumberFormat::Kind::General);
  // The blank between date and time stays with the date part, and the doubled d, M and H shrink to
  // single ones.
  EXPECT_TRUE(NumberFormat::FromExcelString(u"dd/mm/yyyy hh:mm")
                  .Equals(NumberFormat::InitDateTime(u"d/M/yyyy ", u"H:mm")));
}

TEST_F(FormatStrings, AreWrittenWithTheirLiteralsEscaped) {
  // Letters such as the d and e of " de " would be read as codes if they were not escaped. A
  // positive prefix or suffix alone still calls for a second section, here ";0", or negative
  // numbers would get it too.
  const std::pair<NumberFormat, const char*> kCases[] = {
      {NumberFormat::InitNumber(2, true, {}, {u"(", u")"}), R"(#,##0.00;\(#,##0.00\))"},
      {NumberFormat::InitNumber(0, false, {u"$", u"m%"}, {}), R"($0\m%;0)"},
      {NumberFormat::InitDateTime(u"dd.MM.yyyy", u""), R"(d\.m\.yyyy)"},
      {NumberFormat::InitDateTime(u"d' de 'MMM", u"h:mm tt"), R"(d\ \d\e\ mmm h:mm\ AM/PM)"},
      {NumberFormat::InitGeneral(), "@"},
      {NumberFormat(), "General"},
  };
  for (const auto& [format, text] : kCases) EXPECT_EQ(Narrow(format.ToExcelString()), text);
}

// The lowest bit asks for a division by 100, and the next one marks a whole number in the upper 30
// bits. So 402 = 100 * 4 + 2 is 100, and 35 * 4 + 3 is 35 / 100. Without the second bit the value
// holds the upper bits of a double.
TEST(RkNumbers, AreDividedByAHundred) {
  EXPECT_EQ(DecodeRkNumber(0x3FF00000), 1.0);
  EXPECT_EQ(DecodeRkNumber(402), 100.0);
  EXPECT_EQ(DecodeRkNumber(static_cast<uint32_t>(-5 * 4 + 2)), -5.0);
  // The comparison is exact: 35 / 100 gives the double 0.35, but 35 * 0.01 would miss it by the
  // last bit.
  EXPECT_EQ(DecodeRkNumber(35 * 4 + 3), 0.35);
}

TEST(BookNames, KeepTheirDirectories) {
  // After the leading \1, another \1 comes before a drive letter or the @ of a network share, \2
  // stands for the root, \4 for one directory up, and \3 ends a directory's name. The escapes are
  // octal because a hexadecimal one would swallow the D that follows.
  const std::pair<std::u16string_view, std::u16string_view> kCases[] = {
      {u"", u"\1x.xls"},
      {u"sub\\", u"\1sub\3x.xls"},
      {u"..\\..\\sub\\", u"\1\4\4sub\3x.xls"},
      {u"\\My Documents\\", u"\1\2My Documents\3x.xls"},
      {u"D:\\Dir\\", u"\1\1DDir\3x.xls"},
      {u"\\\\host\\share\\", u"\1\1@host\3share\3x.xls"},
  };
  for (const auto& [directory, encoded] : kCases) {
    EXPECT_EQ(Narrow(EncodeXlsBookName(directory, u"x.xls")), Narrow(encoded));
    EXPECT_EQ(Narrow(DecodeXlsBookName(encoded).directory), Narrow(directory));
    EXPECT_EQ(Narrow(DecodeXlsBookName(encoded).file_name), "x.xls");
  }
}

TEST(BookNames, KeepAWebAddressAsItIs) {
  const std::u16string address = u"http://host/dir/book.xls";
  const std::u16string encoded = EncodeXlsBookName(u"", address);
  // The character after \5 is the length of the address, here 24.
  EXPECT_EQ(Narrow(encoded), Narrow(u"\1\5" + std::u16string(1, address.size()) + address));
  EXPECT_EQ(Narrow(EncodeXlsBookName(u"http://host/dir/", u"book.xls")), Narrow(encoded));
  // An address is not split again, so all of it comes back as the file name.
  EXPECT_EQ(Narrow(DecodeXlsBookName(encoded).directory), "");
  EXPECT_EQ(Narrow(DecodeXlsBookName(encoded).file_name), Narrow(address));
}

}  // namespace
}  // namespace qalt
