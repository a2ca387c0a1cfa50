// Workbook streams as other programs write them, spelled out record by record.
#include <gtest/gtest.h>

#include "files/excel/biff.h"
#include "files/excel/hex.h"
#include "files/excel/xls_format.h"
#include "files/memory_stream.h"
#include "files/native/native_format.h"
#include "functions/worksheet_functions.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using biff::Type;
using Records = std::vector<std::pair<Type, std::string>>;

Records operator+(Records a, const Records& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Records Substream(const std::string& version_and_kind, const Records& records) {
  return Records{{Type::Bof, version_and_kind}} + records + Records{{Type::Eof, ""}};
}

// XF 0 is General, and XF 1 a date.
const Records kXfs = {{Type::Xf, std::string(40, '0')},
                      {Type::Xf, "0000 0E00" + std::string(32, '0')}};
const Records kOneSheet = {{Type::BoundSheet, "00000000 0000 01 00 'S'"}};

// A FORMULA record with the result 7.
std::pair<Type, std::string> Formula(const std::string& place, const std::string& tokens) {
  const auto size = static_cast<uint16_t>(FromHex(tokens).size());
  return {Type::Formula, place + "0000000000001C40 0000 00000000" + ToHex(BytesOf(size)) + tokens};
}

class XlsReader : public WorkbookTest {
 protected:
  XlsReader() { InstallWorksheetFunctions(); }

  Error ReadStream(const Records& records) {
    MemoryStream stream;
    for (const auto& [type, body] : records) {
      stream.WriteRecord(static_cast<uint16_t>(type), FromHex(body));
    }
    stream.Seek(0);
    NewWorkbook(0);
    ImportContext context{.stream = &stream};
    const bool read = ReadXlsWorkbook(book(), context);
    EXPECT_EQ(read, !ErrorStatus::IsPending());
    return ErrorStatus::Clear();
  }
  Error Read(const Records& globals, const Records& sheet) {
    return ReadStream(Substream("0006 0500", kXfs + kOneSheet + globals) +
                      Substream("0006 1000", sheet));
  }
  // What was read must open again from the workbook's own format.
  Error ReopenAsNative() {
    MemoryStream stream;
    WriteNativeWorkbook(book(), {stream});
    stream.Seek(0);
    NewWorkbook(0);
    ImportContext context{.stream = &stream};
    ReadNativeWorkbook(book(), context);
    return ErrorStatus::Clear();
  }
};

TEST_F(XlsReader, JoinsSharedStringsOverAnyNumberOfRecords) {
  ASSERT_EQ(Read({{Type::Sst, "04000000 04000000  0500 00 'ab'"},
                  {Type::Continue, "01 AC20"},
                  {Type::Continue, "00 'cd'  0100 0C 0100 03000000 'e' 0101"},
                  {Type::Continue, "0101 0101"},
                  {Type::Continue, "01  0100 00"},
                  {Type::Continue, "00 'f'  0108 00 '" + std::string(2049, 'g') + "'"}},
                 {{Type::LabelSst, "0000 0000 0000 00000000"},
                  {Type::LabelSst, "0000 0100 0000 01000000"},
                  {Type::LabelSst, "0000 0200 0000 02000000"},
                  {Type::LabelSst, "0000 0300 0000 03000000"}}),
            Error::None);
  EXPECT_EQ(Shown("A1") + "," + Shown("B1") + "," + Shown("C1"), "ab€cd,e,f");
  EXPECT_EQ(Shown("D1"), std::string(2048, 'g'));
}

TEST_F(XlsReader, GivesASharedFormulaOnlyToItsMembers) {
  const std::string member = "01 0000 0100";
  ASSERT_EQ(Read({}, {Formula("0000 0100 0000", member),
                      {Type::ShrFmla, "0000 0400 01 01 0000 0500 4C 0000 FFC0"},
                      {Type::Rk, "0100 0100 0000 16000000"},
                      Formula("0200 0100 0000", "1E0900"),
                      Formula("0300 0100 0100", member),
                      Formula("0500 0100 0000", "01 0500 0100")}),
            Error::None);
  EXPECT_EQ(Source("B1") + Source("B2") + Source("B3") + Source("B4"), "=A15=9=A4");
  EXPECT_EQ(Value("B1").number(), 7);
  EXPECT_TRUE(Value("B4").IsDateTime());
  EXPECT_FALSE(sheet().HasValue(At("B5")));
  EXPECT_EQ(Source("B6"), "=!!NA");
}

TEST_F(XlsReader, SharesTheCodeOfEqualNeighbours) {
  const std::string text = "17 01 00 'x' 08";
  ASSERT_EQ(Read({}, {Formula("0000 0100 0000", "44 0000 00C0" + text),
                      Formula("0000 0200 0000", "44 0000 01C0" + text),
                      Formula("0100 0100 0000", "44 0100 00C0" + text)}),
            Error::None);
  EXPECT_EQ(CodePool().used_count(), 1);
  EXPECT_EQ(Source("B2"), R"(=A2&"x")");
}

TEST_F(XlsReader, KeepsStoredResultsUnlessSomethingIsVolatile) {
  const auto untranslatable = Formula("0000 0000 0000", "1E0100 42016400");
  const auto marked = Formula("0000 0100 0000", "19010000 1E0100");
  ASSERT_EQ(Read({}, {untranslatable, marked}), Error::None);
  EXPECT_EQ(Shown("A1") + Shown("B1"), "77");
  Recalculate();
  EXPECT_EQ(Shown("A1"), "!!NA");

  ASSERT_EQ(Read({}, {marked}), Error::None);
  EXPECT_EQ(Shown("B1"), "1");
  ASSERT_EQ(Read({}, {Formula("0000 0000 0000", "413F00")}), Error::None);
  EXPECT_LT(Value("A1").number(), 1);
}

TEST_F(XlsReader, KeepsNamesAlignedPastAutoOpen) {
  const std::string unused(16, '0');
  ASSERT_EQ(Read({{Type::Name, "2000 00 01 0300" + unused + "00 01  1E0100"},
                  {Type::Name, "0000 00 03 0500" + unused + "00 'Two'  43 0300 0000"},
                  {Type::Name, "0000 00 05 0300" + unused + "00 'Three'  1E0300"}},
                 {Formula("0000 0000 0000", "43 0200 0000")}),
            Error::None);
  Recalculate();
  EXPECT_EQ(book().names.size(), 2);
  EXPECT_EQ(Source("A1") + Shown("A1"), "=Two3");
}

TEST_F(XlsReader, TakesDatesFontsAndFormatsAsTheFileNumbersThem) {
  Records globals = {{Type::DateMode, "0100"},
                     {Type::Format, "A400 0500 00 '0.000'"},
                     {Type::Format, "0500 0300 00 '0.0'"}};
  for (const char* face : {"a", "b", "c", "d", "e"}) {
    globals.emplace_back(Type::Font, std::string(28, '0') + "01 00 '" + face + "'");
  }
  for (const char* start : {"0500 A400", "6300 0600", "0000 2700"}) {
    globals.emplace_back(Type::Xf, start + std::string(32, '0'));
  }
  const std::string one = "0000F03F";
  ASSERT_EQ(Read(globals, {{Type::MulRk, "0000 0000 0100" + one + "0200" + one + "0300" + one +
                                             "0400 0000F0BF 6300" + one + "0400"}}),
            Error::None);
  EXPECT_EQ(Value("A1").number(), 1463);
  EXPECT_EQ(Shown("B1") + " " + Shown("C1") + " " + Shown("D1") + " " + Shown("E1"),
            "1.000 1.0 (1.00) 1");
  EXPECT_EQ(Narrow(book().FontOfStyle(2).face + book().FontOfStyle(3).face), "ea");
}

TEST_F(XlsReader, LosesNoMoreThanADamagedFontFormatStyleOrName) {
  const std::string unused(16, '0');
  const Records globals = {
      {Type::Format, "A400 0500 09 2400 '0.000'"},  // Runs that the record does not hold.
      {Type::Font, std::string(28, '0') + "01 00 'a'"},
      {Type::Font, "C800"},
      {Type::Font, std::string(28, '0') + "01 00 'c'"},
      {Type::Xf, "0200"},
      {Type::Xf, "0200 A400" + std::string(32, '0')},
      {Type::Name, "0000 00 09 0300" + unused + "00 'ab'"},
      {Type::Name, "0000 00 03 0300" + unused + "00 'Two'  1E0300"},
      {Type::Palette, "0200 01020300"}};
  ASSERT_EQ(Read(globals, {{Type::Rk, "0000 0000 0300 0000F83F"},
                           {Type::Rk, "0000 0100 0200 0000F83F"},
                           Formula("0000 0200 0000", "43 0200 0000")}),
            Error::None);
  Recalculate();
  EXPECT_EQ(Shown("A1") + " " + Shown("B1") + " " + Source("C1") + " " + Shown("C1"),
            "1.5 1.5 =Two 3");
  EXPECT_EQ(Narrow(book().FontOfStyle(3).face), "c");
  EXPECT_EQ(book().cell_formats[2].bytes, CellFormat::WorkbookDefault().bytes);
  EXPECT_FALSE(book().palette.changed);
}

TEST_F(XlsReader, PassesOverARuleOfAnUnknownKind) {
  const std::string texts = "0100 00 00  0100 00 00  0100 00 00  0100 00 00";
  const std::string rest = "0300 0000 1E0100  0000 0000  0100 0000 0000 0000 0000";
  for (const char* flags : {"0F000000", "70000000", "0200F000"}) {
    ASSERT_EQ(Read({}, {{Type::Dv, flags + texts + rest}, {Type::Dv, "02000000" + texts + rest}}),
              Error::None);
    ASSERT_EQ(sheet().validations.size(), 1);
    EXPECT_EQ(sheet().validations[0].rule->GetType(), ValidationType::Decimal);
    EXPECT_EQ(ReopenAsNative(), Error::None);
  }
}

TEST_F(XlsReader, CutsPageTextsAndRuleTextsToWhatExcelHolds) {
  const std::string longest = "2020 00 '" + std::string(0x2020, 'x') + "'";
  const std::string rest =
      "0100 00 00  0100 00 00  0100 00 00  0000 0000  0000 0000  0100" + std::string(16, '0');
  ASSERT_EQ(Read({}, {{Type::Header, longest}, {Type::Dv, "00000000" + longest + rest}}),
            Error::None);
  EXPECT_EQ(sheet().page_setup.header.size(), 255U);
  EXPECT_EQ(sheet().validations[0].rule->input_title.size(), 255U);
  EXPECT_EQ(ReopenAsNative(), Error::None);
}

TEST_F(XlsReader, FreezesOnlyFrozenPanesAndStopsAtTheLastColumn) {
  const Records rest = {{Type::Pane, "0200 0300 0000 0000 0000"},
                        {Type::ColInfo, "0300 0001 0010 0000 0000"}};
  ASSERT_EQ(Read({}, Records{{Type::Window2, "B600 0500 0000"}} + rest), Error::None);
  EXPECT_FALSE(sheet().view.rows.frozen || sheet().view.columns.frozen);
  EXPECT_EQ(sheet().columns.size(), kColumnCount);
  EXPECT_EQ(sheet().columns.Width(kLastColumn), 0x1000);

  ASSERT_EQ(Read({}, Records{{Type::Window2, "BE00 0500 0000"}} + rest), Error::None);
  const AxisView& rows = sheet().view.rows;
  EXPECT_EQ(std::tuple(rows.frozen, rows.first_frozen, rows.last_frozen, rows.first_scrolling),
            std::tuple(true, 5, 7, 8));
  EXPECT_EQ(sheet().view.columns.last_frozen, 1);
}

TEST_F(XlsReader, MakesNoCellsOfChartsAndMacros) {
  const Records cached = {{Type::Rk, "0000 0000 0000 16000000"}};
  const Records chart = Substream("0006 2000", cached + Records{{Type::Window2, "0006 0000 0000"}});
  ASSERT_EQ(
      ReadStream(Substream("0006 0500", kOneSheet + kOneSheet + kOneSheet) + chart +
                 Substream("0006 4000", cached) +
                 Substream("0006 1000", chart + Records{{Type::Rk, "0100 0000 0000 16000000"}})),
      Error::None);
  for (const int index : {0, 1}) {
    EXPECT_EQ(sheet(index).visibility, Visibility::VeryHidden);
    EXPECT_EQ(sheet(index).LastUsedRow(), -1);
  }
  EXPECT_EQ(sheet().index, 2);
  EXPECT_EQ(Shown("A1") + "," + Shown("A2"), ",5");
}

TEST_F(XlsReader, TakesTheVersionFromTheBofAndTextsInTheFilesCodePage) {
  ASSERT_EQ(ReadStream(Substream("0005 0500", {{Type::CodePage, "E304"},
                                               {Type::BoundSheet, "00000000 0000 01 C6"}}) +
                       Substream("0005 1000", {{Type::Label, "0000 0000 0000 0200 E4E0"}})),
            Error::None);
  EXPECT_EQ(book().file_type, FileType::Excel95);
  EXPECT_EQ(Narrow(sheet().name) + Shown("A1"), "Жда");
}

TEST_F(XlsReader, GivesASheetWhoseNameIsTakenAFreeOne) {
  const Records sheets = {{Type::BoundSheet, "00000000 0000 04 00 'Plan'"},
                          {Type::BoundSheet, "00000000 0000 04 00 'PLAN'"},
                          {Type::BoundSheet, "00000000 0000 06 00 'Sheet1'"},
                          {Type::BoundSheet, "00000000 0000 00 00"},
                          {Type::BoundSheet, "00000000 0000 04 00 20 09 00 0D"}};
  ASSERT_EQ(ReadStream(Substream("0006 0500", kXfs + sheets) + Substream("0006 1000", {}) +
                       Substream("0006 1000", {}) + Substream("0006 1000", {}) +
                       Substream("0006 1000", {}) + Substream("0006 1000", {})),
            Error::None);
  std::string names;
  for (const auto& read : book().sheets) names += Narrow(read->name) + ",";
  EXPECT_EQ(names, "Plan,Sheet1,Sheet2,Sheet3,Sheet4,");
}

TEST_F(XlsReader, NamesWhatIsWrongWithAFile) {
  EXPECT_EQ(ReadStream(Substream("0004 1000", {})), Error::UnsupportedExcelVersion);
  EXPECT_EQ(Read({{Type::FilePass, "0000"}}, {}), Error::PasswordProtected);
  EXPECT_EQ(ReadStream(Substream("0006 0500", {})), Error::FileRead);
  EXPECT_EQ(ReadStream(Substream("0006 0500", kOneSheet)), Error::FileRead);
  EXPECT_EQ(Read({{Type::Sst, "FFFFFFFF FFFFFFFF 0100 00 'a'"}}, {}), Error::FileRead);
  for (const auto& record : Records{{Type::LabelSst, "0000 0000 0000 00000000"},
                                    {Type::Rk, "0000 0001 0000 16000000"},
                                    {Type::Number, "0000 0000 0000 00"},
                                    {Type::Label, "0000 0000 0000 0500 00 'ab'"},
                                    {Type::MergedCells, "0200 0000 0100 0000 0100"},
                                    {Type::Guts, std::string(2 * 10001, '0')}}) {
    EXPECT_EQ(Read({}, {record}), Error::FileRead) << record.second.substr(0, 30);
  }
}

}  // namespace
}  // namespace qalt
