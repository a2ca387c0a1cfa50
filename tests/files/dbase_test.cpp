/*
 * Saves workbooks as dBASE tables and opens such tables, and judges the outcome by the bytes, by
 * what Python's dbfread finds in them, or by the cells and warnings that result. Put and PutRows
 * fill the sheet, while Save and Open go through a file in the sandbox. Table builds the input for
 * OpenBytes, odd and damaged headers included. Warnings pile up in ui.messages, so a test that
 * expects a second one empties the list first.
 */
#include "files/byte_writer.h"
#include "files/file_test.h"
#include "platform/clock.h"
#include "platform/code_page.h"

namespace qalt {
namespace {

using DbaseTest = FileTest;

struct Field {
  char type;
  int length;
};

// A table whose fields are all named "F", with `gap` more bytes in its header.
std::string Table(const std::vector<Field>& fields, const std::vector<std::string>& records,
                  int gap = 0) {
  ByteWriter table;
  // These calls make up the 32 bytes that open the header: the version with an empty date, the
  // record count, the header's length, a record's length and filler. One field gives a header of
  // 32 + 32 + 1 = 65 bytes. The first record sets the length for all, so there must be at least
  // one.
  table.U32(3)
      .U32(records.size())
      .U16(32 * fields.size() + 33 + gap)
      .U16(records[0].size() + 1)
      .Zeros(20);
  // A field takes 32 bytes: 11 for the name, then the type, four zeros, the length and 15 zeros,
  // which leave the decimals at 0.
  for (const auto [type, length] : fields)
    table.Chars("F").Zeros(10).U8(type).U32(0).U8(length).Zeros(15);
  // The gap lies behind the terminator but still counts in the header's length, so the records
  // start after it.
  table.U8(0x0D).Zeros(gap);
  // The blank before each record is its deletion mark and says that the record is in use.
  for (const std::string& record : records) table.Chars(" " + record);
  return std::string(AsChars(table.bytes()));
}

TEST_F(DbaseTest, WritesTheLayout) {
  // The header holds the date of the save, so the clock must stand still for the bytes to be
  // known.
  platform::SetTime({{.year = 2024, .month = 1, .day = 31}});
  PutRows("B2", {{"Name", "Age"}, {}, {"Bob", "3.14159"}});
  ASSERT_TRUE(Save("a.dbf"));
  platform::SetTime(std::nullopt);

  ByteWriter expected;
  // The empty row between the names and Bob makes no record, so the count is 1. The header has 32
  // * 2 + 33 = 97 bytes and a record 1 + 12 + 12 = 25.
  expected.U8(3).U8(24).U8(1).U8(31).U32(1).U16(97).U16(25).Zeros(20);
  expected.Chars("NAME").Zeros(7).Chars("C").U32(1).U8(12).U8(0).Zeros(14);
  expected.Chars("AGE").Zeros(8).Chars("N").U32(13).U8(12).U8(5).Zeros(14);
  EXPECT_EQ(sandbox.Read("a.dbf"),
            AsChars(expected.Chars("\r Bob              3.14159\x1A").bytes()));
}

TEST_F(DbaseTest, TextFieldsGrowSoThatDbfreadAndWeReadTheSameValues) {
  const std::string long_text(40, 'x');
  PutRows("A1", {{"Total", "total", "2nd col", "hidden", "my field name"},
                 {"1.25", "ä", "1/31/2024", "x", "true"},
                 {"-2.5", long_text, "", "x", "false"},
                 {"-12345678.25"}});
  // Columns count from zero, so this hides D. Its field is missing from the file, and the fifth
  // column comes back as D.
  sheet().columns.SetHidden(3, 3, true);
  ASSERT_TRUE(Save("a.dbf"));
  // The second "total" would repeat a name once in capitals and becomes _B, "2nd col" becomes C,
  // and the last name is cut to ten characters. The number -12345678.25 fills its field of 12
  // exactly.
  EXPECT_EQ(Python("import dbfread\ntable = dbfread.DBF(sys.argv[1], encoding='cp1252')\n"
                   "for name in table.field_names: print(name, *(row[name] for row in table))",
                   "a.dbf"),
            "TOTAL 1.25 -2.5 -12345678.25\n"
            "_B ä " +
                long_text +
                " \n"
                "C 2024-01-31 None None\n"
                "MY_FIELD_N True False None\n");
  EXPECT_TRUE(ui.messages.empty());

  // German writes a decimal comma, but the points in the file must still be read as decimal
  // points.
  UseLocale("de_DE");
  ASSERT_TRUE(Open("a.dbf"));
  EXPECT_EQ(Value("A3").number(), -2.5);
  EXPECT_EQ(Value("A4").number(), -12345678.25);
  EXPECT_EQ(Shown("B1") + Shown("B2") + Shown("B3"), "_Bä" + long_text);
  EXPECT_EQ(Value("C2").number(), 45322);
  EXPECT_TRUE(Value("C3").IsEmpty());
  EXPECT_TRUE(Value("D2").logical());
  // Widths are in 256ths of a character, so the text field of 40 gives a column of 40 characters.
  EXPECT_EQ(sheet().columns.Width(1), 40 * 256);
  EXPECT_EQ(sheet().columns.Width(2), 2560);
}

// A field takes its type, and a number field its decimals, from its first value; a number field
// is as wide as its column shows.
TEST_F(DbaseTest, WritesEachValueInItsFieldsFormOrSaysWhyNot) {
  // In the first case 12345.67 sets two decimals, so 0.126 is rounded to 0.13, and 123456789012
  // would need 15 places where the field has 12. A value that cannot be written leaves its field
  // empty, which dbfread gives as None.
  const struct {
    std::vector<std::string> column;
    std::string read;
    Error told;
  } cases[] = {
      {{"12345.67", "5", "0.126", "123456789012", "-98765432109876543"},
       "N 12 2 12345.67 5.0 0.13 None None",
       Error::NumbersLost},
      // Its decimals are those that the first value shows, as far as the field has room.
      {{"-98765432109876543", "1e16", "0.5"}, "N 12 10 None None 0.5", Error::NumbersLost},
      {{"1.5", "-2", "123456789.5"}, "N 12 1 1.5 -2.0 123456789.5", Error::None},
      {{"1", "text", "true", "=1/0", "1/31/2024"},
       "N 12 0 1 None None None None",
       Error::ValuesOfOtherKindLost},
      {{"true", "7", "x", "false"}, "L 1 0 True None None False", Error::ValuesOfOtherKindLost},
      {{"1/31/2024", "45", "x"}, "D 8 0 2024-01-31 None None", Error::ValuesOfOtherKindLost},
  };
  for (const auto& [column, read, told] : cases) {
    // Each case needs a new sheet and an empty message list, or the values and warnings of the
    // case before would count in it.
    NewWorkbook(1);
    ui.messages.clear();
    Put("A1", "F");
    for (int row = 0; row < std::ssize(column); ++row) {
      Put("A" + std::to_string(row + 2), column[row]);
    }
    ASSERT_TRUE(Save("a.dbf"));
    EXPECT_EQ(Python("import dbfread\nfield = dbfread.DBF(sys.argv[1]).fields[0]\n"
                     "print(field.type, field.length, field.decimal_count,\n"
                     "      *(row['F'] for row in dbfread.DBF(sys.argv[1])))",
                     "a.dbf"),
              read + "\n")
        << column[0];
    EXPECT_TRUE(told == Error::None ? ui.messages.empty() : WarnedOnce(told)) << column[0];
  }
}

TEST_F(DbaseTest, FieldListEndsAtItsTerminator) {
  // The header has 360 bytes, so a field count taken from its length would come to 10 instead of
  // 2. The record splits into "=1+1", which must stay a text and not become a formula, and a date
  // in month 13, which gives an empty cell.
  ASSERT_EQ(OpenBytes("a.dbf", Table({{'N', 4}, {'D', 8}}, {"=1+120241301"}, 263)), Error::None);
  EXPECT_EQ(sheet().LastValueColumn(), 1);
  EXPECT_EQ(Shown("A2"), "=1+1");
  EXPECT_TRUE(Value("B2").IsEmpty());
}

TEST_F(DbaseTest, KeepsWhatFitsAndWarns) {
  // The field names take row 1, so this many records need one row more than the sheet has.
  ASSERT_EQ(OpenBytes("a.dbf", Table({{'N', 1}}, std::vector<std::string>(kRowCount, "7"))),
            Error::None);
  EXPECT_EQ(Shown("A65536"), "7");
  EXPECT_TRUE(WarnedOnce(Error::BeyondSheetLeftOut));
  ui.messages.clear();
  ASSERT_EQ(OpenBytes("a.dbf", Table(std::vector<Field>(257, {'C', 1}), {std::string(257, 'x')})),
            Error::None);
  EXPECT_EQ(Shown("IV2"), "x");
  EXPECT_TRUE(WarnedOnce(Error::BeyondSheetLeftOut));
}

TEST_F(DbaseTest, SaysWhatItCannotHold) {
  book().code_page = platform::kWesternCodePage;
  // 254 characters are the most that a text field takes without a warning; line A3 later gets one
  // more.
  PutRows("A1", {{"Name"}, {"Müller"}, {std::string(254, 'x')}});
  ASSERT_TRUE(Save("a.dbf") && Open("a.dbf"));
  EXPECT_EQ(Shown("A2"), "Müller");
  EXPECT_TRUE(ui.messages.empty());
  Put("A2", "Łódź 名");
  ASSERT_TRUE(Save("a.dbf"));
  EXPECT_TRUE(WarnedOnce(Error::CharactersLost));
  ASSERT_TRUE(Open("a.dbf"));
  EXPECT_EQ(Shown("A2"), "?ód? ?");
  ui.messages.clear();
  // The question marks read back into A2 are characters that the code page holds, so this save
  // warns of the cut text alone.
  Put("A3", std::string(255, 'x'));
  ASSERT_TRUE(Save("a.dbf"));
  EXPECT_TRUE(WarnedOnce(Error::TextsCut));
}

TEST_F(DbaseTest, RefusesDamage) {
  const std::string sound = Table({{'C', 2}}, {"ab", "cd"});
  // A file whose end was lost may go on with zeros, as far as it went before.
  const std::string zeros(3, '\0');
  // In turn: nothing, a cut in the field list, a last record one byte short, zeros in place of the
  // last text, a field longer than its record, a field of no length, and zeros throughout. Each
  // must fail and leave the sheet empty.
  for (const std::string& file :
       {std::string(), sound.substr(0, 40), sound.substr(0, sound.size() - 1),
        sound.substr(0, sound.size() - 2) + zeros, Table({{'C', 3}}, {"ab"}),
        Table({{'C', 0}}, {""}), std::string(100, '\0')}) {
    EXPECT_EQ(OpenBytes("a.dbf", file), Error::FileRead);
    EXPECT_EQ(sheet().LastUsedRow(), -1);
  }
  // Zeros after the end mark do no harm, since both records are complete before it.
  ASSERT_EQ(OpenBytes("a.dbf", sound + "\x1A" + zeros), Error::None);
  EXPECT_EQ(Shown("A3"), "cd");
}

}  // namespace
}  // namespace qalt
