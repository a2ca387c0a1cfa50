/*
 * Imports comma, tab or semicolon separated text into sheets and exports sheets as text and XML.
 * Grid turns the cells into one line for comparison, and ReadUtf16 decodes an exported file. Some
 * exports are also read by Python, so that a mistake shared by the program's own writer and reader
 * would show.
 */
#include "files/byte_reader.h"
#include "files/file_test.h"

namespace qalt {
namespace {

using namespace std::string_literals;

class TextFilesTest : public FileTest {
 protected:
  // The cells' plain texts, with "|" between them and "/" after each row.
  static std::string Grid() {
    // An empty row gives a bare "/", and an empty cell before a filled one gives nothing before
    // its "|". So "a,b",c, an empty line and ,,d become "a,b|c/||d/".
    std::u16string grid;
    for (int row = 0; row <= sheet().LastUsedRow(); ++row) {
      for (int column = 0; column <= sheet().LastValueColumnInRow(row); ++column) {
        grid += (column > 0 ? u"|" : u"") + sheet().GetCell({row, column}).value.ToText();
      }
      grid += u'/';
    }
    return Narrow(grid);
  }

  std::string ReadUtf16(const std::string& name) const {
    const std::string bytes = sandbox.Read(name);
    // The size is halved because Utf16 counts units of two bytes.
    return Narrow(ByteReader(AsBytes<char>(bytes)).Utf16(bytes.size() / 2));
  }
};

TEST_F(TextFilesTest, SplitsAndDecodesFields) {
  // Doubled quotes stand for one, blanks before an unquoted field are dropped and zero bytes
  // vanish. A quote in the middle of a field protects a comma but, as the third file shows, not
  // the end of the line. Bytes that are not UTF-8 are read as single characters, so 0x80 gives the
  // euro sign, and FF FE at the start announces UTF-16.
  const std::pair<std::string, std::string> kCases[] = {
      {"\"a,b\",c\r\n,,d", "a,b|c/||d/"},
      {"\"say \"\"hi\"\"\",\"\",\"two\r\nlines\"x\n  y,\"  z\"",
       "say \"hi\"||two\r\nlinesx/y|  z/"},
      {"a\"b,\"\"c\"d,e\"f,g\nh", "ab,\"cd|ef,g/h/"},
      {"a\0b\tc"s, "abc/"},
      {"\xEF\xBB\xBFä,😀", "ä|😀/"},
      {"\xE4,\x80", "ä|€/"},
      {"\xFF\xFE"
       "a\0,\0\xAC\x20"s,
       "a|€/"},
      {"", ""},
  };
  for (const auto& [file, grid] : kCases) {
    EXPECT_EQ(OpenBytes("a.csv", file), Error::None);
    EXPECT_EQ(Grid(), grid);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TextFilesTest, CutsALongFieldAndSaysSoOnce) {
  // Both 1200 and 1001 characters are cut to 1000, and the field after the first cut still
  // arrives. Two cuts give one warning.
  EXPECT_EQ(OpenBytes("a.csv", std::string(1200, 'x') + ",y\n" + std::string(1001, 'z')),
            Error::None);
  EXPECT_EQ(Grid(), std::string(1000, 'x') + "|y/" + std::string(1000, 'z') + "/");
  EXPECT_TRUE(WarnedOnce(Error::CellTextsCut));
}

TEST_F(TextFilesTest, ReadsValuesInTheLocaleAndNeverFormulas) {
  UseLocale("de_DE");
  // German uses the comma for decimals, so the fields are split at the semicolon. The date becomes
  // its serial number, 45322.
  ASSERT_EQ(OpenBytes("a.CSV", "1,5;=1+1;true;31.1.2024"), Error::None);
  EXPECT_EQ(Value("A1").number(), 1.5);
  EXPECT_EQ(Value("B1").GetString(), u"=1+1");
  EXPECT_EQ(Value("C1").kind, ValueKind::Logical);
  EXPECT_EQ(Value("D1").number(), 45322);
}

TEST_F(TextFilesTest, SplitsNoCharacterBetweenBlocks) {
  const auto expect_rows = [&](const std::string& start, const std::string& line,
                               const std::string& end, const char* text) {
    std::string file = start;
    for (int row = 0; row < 30000; ++row) file += line;
    ASSERT_EQ(OpenBytes("a.txt", file + end), Error::None);
    for (int row = 0; row < 30000; ++row)
      ASSERT_EQ(Narrow(sheet().GetCellText({row, 0})), text) << row;
  };
  // A line takes 7 bytes, so borders between blocks of a power of two fall at changing places
  // within the characters.
  expect_rows("", "€€\n", "", "€€");
  // One byte that is not UTF-8 decides for the whole file, however late it comes.
  expect_rows("", "ä\n", "\xFF", "Ã¤");
  UseLocale("ja_JP");
  // Here the lines take 5 bytes in two-byte characters. The space moves all of them by one byte
  // and is dropped from the first text.
  expect_rows(" ", "\x93\xFA\x96\x7B\n", "", "日本");
}

TEST_F(TextFilesTest, ImportsAtTheActiveCellAndWarnsOfWhatDoesNotFit) {
  PutRows("IU65534", {{"old", "old"}, {"kept"}});
  ui.SelectRange(Area("IU65534"));
  // The empty first field clears "old" in IU65534, and b goes to IV65534. The last two fields lie
  // beyond the sheet, but being empty they bring no warning.
  ASSERT_TRUE(book().ImportTextFile(sandbox.Write("a.txt", ";b;;\n"), u';'));
  EXPECT_EQ(Shown("IU65534") + Shown("IV65534") + Shown("IU65535"), "bkept");
  EXPECT_TRUE(ui.messages.empty());
  // The 3 lies beyond the last column, and 6 and 7 lie below the last row. They share one warning.
  ASSERT_TRUE(book().ImportTextFile(sandbox.Write("a.txt", "1;2;3\n4\n5\n6\n7"), u';'));
  EXPECT_EQ(Shown("IU65536"), "5");
  EXPECT_TRUE(WarnedOnce(Error::BeyondSheetLeftOut));
}

TEST_F(TextFilesTest, FailedReadIsAnError) {
  const platform::ScopedFileFault fault(platform::FileStep::Read);
  EXPECT_EQ(OpenBytes("a.csv", "1,2"), Error::FileRead);
}

TEST_F(TextFilesTest, WritesWhatItselfAndPythonReadBack) {
  PutRows("A1", {{"a,b", "say \"hi\"", "two\nlines"}, {}, {"", " x", "t\tab", "1.5", "ä"}});
  const std::string grid = Grid();
  for (const char* name : {"a.txt", "a.csv"}) {
    ASSERT_TRUE(Save(name) && Open(name));
    EXPECT_EQ(Grid(), grid);
  }
  EXPECT_EQ(
      Python(
          "import csv\nprint(list(csv.reader(open(sys.argv[1], encoding='utf-16', newline=''))))",
          "a.csv"),
      R"([['a,b', 'say "hi"', 'two\nlines'], [], ['', ' x', 't\tab', '1.5', 'ä']])"
      "\n");
}

TEST_F(TextFilesTest, ExportsTheFirstSheetAsXmlThatReadersTake) {
  // The first row names the elements. Column B has no heading and is left out, characters that a
  // name cannot have become "_", and "1st" gets one in front because a name cannot begin with a
  // digit.
  PutRows("A1", {{"Name", "", "A<ge", "First Name", "1st", "x:y", "é\u00B7-2"},
                 {"B&b", "skipped", "=1>2"},
                 {"</QQ>"}});
  sheet().name = u"My Data";
  // Texts from other files may hold what XML cannot.
  sheet().SetCell(At("C3"),
                  OwnedValue::Text(u"a\x01" + std::u16string{0xD800, u'b', 0xFFFF} + u"\U0001F600"),
                  kNoFormat);
  // The export must take the first sheet even when another one is active.
  book().SetActiveSheet(sheet(1));
  ASSERT_TRUE(Save("a.xml"));
  EXPECT_EQ(
      ReadUtf16("a.xml"),
      "\uFEFF<QQ>\r\n"
      "<My_Data><Name>B&amp;b</Name><A_ge>=1&gt;2</A_ge><First_Name></First_Name><_1st></_1st>"
      "<x_y></x_y><é·-2></é·-2></My_Data>\r\n"
      "<My_Data><Name>&lt;/QQ&gt;</Name><A_ge>a\uFFFD\uFFFDb\uFFFD\U0001F600</A_ge><First_Name></"
      "First_Name><_1st></_1st>"
      "<x_y></x_y><é·-2></é·-2></My_Data>\r\n</QQ>");
  EXPECT_EQ(Python("import xml.dom.minidom\n"
                   "rows = xml.dom.minidom.parse(sys.argv[1]).documentElement.childNodes\n"
                   "print(*(row.tagName for row in rows if row.nodeType == row.ELEMENT_NODE))",
                   "a.xml"),
            "My_Data My_Data\n");
}

TEST_F(TextFilesTest, ExportsALongFormulaWholeOrNotAtAll) {
  std::string formula = "=1";
  // Makes 1400 characters, 2 and then 699 times 2, more than the 1000 that an imported field may
  // have.
  for (int term = 1; term < 700; ++term) formula += "+1";
  PutRows("A1", {{"f"}, {formula}});
  ASSERT_TRUE(Save("a.xml"));
  EXPECT_EQ(ReadUtf16("a.xml"), "\uFEFF<QQ>\r\n<Sheet1><f>" + formula + "</f></Sheet1>\r\n</QQ>");

  PutFormulaTooLongForText("A2");
  EXPECT_FALSE(Save("b.xml"));
  EXPECT_EQ(ErrorStatus::Clear(), Error::FormulaTooComplex);
  // The failed export must leave no b.xml behind.
  EXPECT_EQ(sandbox.Names(), std::vector<std::string>{"a.xml"});
}

}  // namespace
}  // namespace qalt
