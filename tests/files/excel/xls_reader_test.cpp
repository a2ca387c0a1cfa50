// Workbook streams as other programs write them, spelled out record by record, and our own damaged.
#include <map>

#include <gtest/gtest.h>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/excel/biff.h"
#include "files/excel/hex.h"
#include "files/excel/pxl_format.h"
#include "files/excel/xls_format.h"
#include "files/memory_stream.h"
#include "files/native/native_format.h"
#include "functions/worksheet_functions.h"
#include "model/operations/stored_cells.h"
#include "support/document_snapshot.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using biff::Type;
using Records = std::vector<std::pair<Type, std::string>>;

Records operator+(Records a, const Records& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Frames records as one part of a stream, between BOF and EOF. The body of the BOF has the version
// and then the kind, low byte first: "0006 0500" is version 0x0600 and the workbook's globals,
// while "0006 1000" is a worksheet.
Records Substream(const std::string& version_and_kind, const Records& records) {
  return Records{{Type::Bof, version_and_kind}} + records + Records{{Type::Eof, ""}};
}

// XF 0 is General, and XF 1 a date.
const Records kXfs = {{Type::Xf, std::string(40, '0')},
                      {Type::Xf, "0000 0E00" + std::string(32, '0')}};
// The sheet's position is left at zero, so the reader has to match sheets to substreams by their
// order.
const Records kOneSheet = {{Type::BoundSheet, "00000000 0000 01 00 'S'"}};

// A FORMULA record with the result 7.
std::pair<Type, std::string> Formula(const std::string& place, const std::string& tokens) {
  // The place is row, column and cell format, two bytes each with the low one first, so "0100 0200
  // 0000" is C2 in the first format. The size is counted from the decoded tokens and fits whatever
  // a test passes.
  const auto size = static_cast<uint16_t>(FromHex(tokens).size());
  return {Type::Formula, place + "0000000000001C40 0000 00000000" + ToHex(BytesOf(size)) + tokens};
}

class XlsReader : public WorkbookTest {
 protected:
  XlsReader() { InstallWorksheetFunctions(); }

  // Reads the records into a workbook without sheets, so that all it has afterwards comes from the
  // stream. Gives the pending error, or Error::None, and clears it for the next read.
  Error ReadStream(const Records& records) {
    MemoryStream stream;
    for (const auto& [type, body] : records) {
      stream.WriteRecord(static_cast<uint16_t>(type), FromHex(body));
    }
    // Writing has left the position at the end, where there is nothing to read.
    stream.Seek(0);
    NewWorkbook(0);
    ImportContext context{.stream = &stream};
    const bool read = ReadXlsWorkbook(book(), context);
    // The result and the error status have to agree: a refusal without an error, or an error after
    // success, fails here for any test.
    EXPECT_EQ(read, !ErrorStatus::IsPending());
    return ErrorStatus::Clear();
  }
  // The two formats of kXfs come before the test's own globals, so the first Xf that a test adds
  // has the number 2.
  Error Read(const Records& globals, const Records& sheet) {
    return ReadStream(Substream("0006 0500", kXfs + kOneSheet + globals) +
                      Substream("0006 1000", sheet));
  }
  // What was read, saved in a format and read from that again.
  template <typename Write, typename Read>
  Error Reopen(Write write, Read read) {
    // The workbook is replaced before reading, so nothing left in it can pass for what was read.
    MemoryStream stream;
    write(book(), {stream});
    stream.Seek(0);
    NewWorkbook(0);
    ImportContext context{.stream = &stream};
    read(book(), context);
    return ErrorStatus::Clear();
  }
  // What was read must open again from the workbook's own format.
  Error ReopenAsNative() { return Reopen(WriteNativeWorkbook, ReadNativeWorkbook); }
};

// The cuts fall in different places. The first text, five characters, is spread as ab, € and cd
// over three records, and each continuation begins with a flag for one or two bytes a character.
// The second is cut inside its formatting runs and extra data, where no such flag comes, and the
// third between its header and its only character.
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
  // The last text has 0x0801, or 2049, characters in the file, one more than a cell keeps.
  EXPECT_EQ(Shown("D1"), std::string(2048, 'g'));
}

TEST_F(XlsReader, GivesASharedFormulaOnlyToItsMembers) {
  const std::string member = "01 0000 0100";
  // The shared formula covers B1 to B5, yet only cells whose token points to B1 take it. B2 holds
  // a number, B3 has a formula of its own, B5 has no record and stays empty, and B6 points to
  // itself, where nothing is shared.
  ASSERT_EQ(Read({}, {Formula("0000 0100 0000", member),
                      {Type::ShrFmla, "0000 0400 01 01 0000 0500 4C 0000 FFC0"},
                      {Type::Rk, "0100 0100 0000 16000000"},
                      Formula("0200 0100 0000", "1E0900"),
                      Formula("0300 0100 0100", member),
                      Formula("0500 0100 0000", "01 0500 0100")}),
            Error::None);
  // The four sources run together: =A1, 5, =9 and =A4. The shared reference is relative, one
  // column to the left, so B4 gets A4.
  EXPECT_EQ(Source("B1") + Source("B2") + Source("B3") + Source("B4"), "=A15=9=A4");
  EXPECT_EQ(Value("B1").number(), 7);
  // B4 names XF 1, a date, so its stored 7 becomes a date, while B1's stays a number.
  EXPECT_TRUE(Value("B4").IsDateTime());
  EXPECT_FALSE(sheet().HasValue(At("B5")));
  EXPECT_EQ(Source("B6"), "=!!NA");
}

TEST_F(XlsReader, SharesTheCodeOfEqualNeighbours) {
  const std::string text = "17 01 00 'x' 08";
  // The references go to A1, B1 and A2, but seen from their cells they are the same, one column to
  // the left. So one piece of code has to serve all three.
  ASSERT_EQ(Read({}, {Formula("0000 0100 0000", "44 0000 00C0" + text),
                      Formula("0000 0200 0000", "44 0000 01C0" + text),
                      Formula("0100 0100 0000", "44 0100 00C0" + text)}),
            Error::None);
  EXPECT_EQ(CodePool().used_count(), 1);
  EXPECT_EQ(Source("B2"), R"(=A2&"x")");
}

TEST_F(XlsReader, KeepsStoredResultsUnlessSomethingIsVolatile) {
  // A1 uses something that has no translation, and B1 has the mark of a volatile formula before a
  // plain 1. The stored result of both is 7.
  const auto untranslatable = Formula("0000 0000 0000", "1E0100 42016400");
  const auto marked = Formula("0000 0100 0000", "19010000 1E0100");
  ASSERT_EQ(Read({}, {untranslatable, marked}), Error::None);
  // While one formula has no translation, the stored results stay even though B1 is marked. The
  // recalculation that follows shows what they are kept from: A1 turns into !!NA.
  EXPECT_EQ(Shown("A1") + Shown("B1"), "77");
  Recalculate();
  EXPECT_EQ(Shown("A1"), "!!NA");

  ASSERT_EQ(Read({}, {marked}), Error::None);
  // Without the untranslatable formula the mark takes effect on reading, and B1 shows its own 1
  // instead of the stored 7.
  EXPECT_EQ(Shown("B1"), "1");
  ASSERT_EQ(Read({}, {Formula("0000 0000 0000", "413F00")}), Error::None);
  EXPECT_LT(Value("A1").number(), 1);
}

TEST_F(XlsReader, KeepsNamesAlignedPastAutoOpen) {
  const std::string unused(16, '0');
  // A formula refers to a name by its place in the file, counted from 1. The first name is not
  // kept but still counts, so number 2 has to find Two. That one refers in turn to number 3, which
  // is read only after it.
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
  // Excel's font numbers leave out 4, so font 5 is the fifth record, e. Font 0x63, or 99, is
  // missing and gives way to the first, a.
  for (const char* face : {"a", "b", "c", "d", "e"}) {
    globals.emplace_back(Type::Font, std::string(28, '0') + "01 00 '" + face + "'");
  }
  // With the two of kXfs before them, these have the numbers 2, 3 and 4.
  for (const char* start : {"0500 A400", "6300 0600", "0000 2700"}) {
    globals.emplace_back(Type::Xf, start + std::string(32, '0'));
  }
  const std::string one = "0000F03F";
  ASSERT_EQ(Read(globals, {{Type::MulRk, "0000 0000 0100" + one + "0200" + one + "0300" + one +
                                             "0400 0000F0BF 6300" + one + "0400"}}),
            Error::None);
  // This date mode counts days from 1904, 1462 days after the usual start, so the 1 in the file
  // becomes 1463.
  EXPECT_EQ(Value("A1").number(), 1463);
  EXPECT_EQ(Shown("B1") + " " + Shown("C1") + " " + Shown("D1") + " " + Shown("E1"),
            "1.000 1.0 (1.00) 1");
  EXPECT_EQ(Narrow(book().FontOfStyle(2).face + book().FontOfStyle(3).face), "ea");
}

// A cell that names the first cell format, or one that the file lacks, shows the first and not the
// format of its row or column, and is saved as it shows.
TEST_F(XlsReader, GivesACellWithoutAFormatTheFirstAndSavesItSo) {
  // The added format has the number 2. Columns A to F and the second row both use it, so a cell
  // that fell back to its row or column would show TL.
  const Records globals = {{Type::Format, "A400 0900 00 '0.00 \"TL\"'"},
                           {Type::Xf, "0000 A400" + std::string(32, '0')}};
  // The two lowest bits are flags: 0x12B is 74 followed by both bits set, which makes it an
  // integer to be divided by 100.
  const std::string rk = "2B010000";  // 0.74
  // The cells name the first format, 0000, or one past the last, 0300 or FFFF. Only F1 names
  // format 2, and it alone may show TL.
  const Records cells = {{Type::ColInfo, "0000 0500 0010 0200 0000 0000"},
                         {Type::Row, "0100 0000 0100 FF00 00000000 8001 0200"},
                         {Type::MulRk, "0000 0000 FFFF" + rk + "0000" + rk + "0100"},
                         {Type::Number, "0000 0200 FFFF AE47E17A14AEE73F"},
                         Formula("0000 0300 FFFF", "1E0700"),
                         {Type::Rk, "0000 0400 0300" + rk},
                         {Type::Rk, "0000 0500 0200" + rk},
                         {Type::Rk, "0100 0000 FFFF" + rk}};
  const auto shown = [&] {
    std::string texts;
    for (const char* cell : {"A1", "B1", "C1", "D1", "E1", "F1", "A2"}) texts += Shown(cell) + ",";
    return texts;
  };
  const std::string expected = "0.74,0.74,0.74,7,0.74,0.74TL,0.74,";
  ASSERT_EQ(Read(globals, cells), Error::None);
  EXPECT_EQ(shown(), expected);
  // Cells saved without a format would take on that of their row or column when read again. The
  // second pass starts from what the first gave back, so both writers are held to this.
  ASSERT_EQ(Reopen(WriteXlsWorkbook, ReadXlsWorkbook), Error::None);
  EXPECT_EQ(shown(), expected);
  ASSERT_EQ(Reopen(WritePxlWorkbook, ReadPxlWorkbook), Error::None);
  EXPECT_EQ(shown(), expected);
}

TEST_F(XlsReader, LosesNoMoreThanADamagedFontFormatStyleOrName) {
  const std::string unused(16, '0');
  // A damaged record still takes its number. The short font is number 1, so c stays number 2; the
  // short Xf is number 2, so the next is 3; the cut name is the first, so Two is still the second.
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
  // A1 uses the sound cell format whose number format was damaged, and B1 the damaged cell format.
  // Both show 1.5 plainly, not 1.500.
  ASSERT_EQ(Read(globals, {{Type::Rk, "0000 0000 0300 0000F83F"},
                           {Type::Rk, "0000 0100 0200 0000F83F"},
                           Formula("0000 0200 0000", "43 0200 0000")}),
            Error::None);
  Recalculate();
  EXPECT_EQ(Shown("A1") + " " + Shown("B1") + " " + Source("C1") + " " + Shown("C1"),
            "1.5 1.5 =Two 3");
  EXPECT_EQ(Narrow(book().FontOfStyle(3).face), "c");
  EXPECT_EQ(book().cell_formats[2].bytes, CellFormat::WorkbookDefault().bytes);
  // The palette announces two colours and holds one, so it is passed over as a whole.
  EXPECT_FALSE(book().palette.changed);
}

TEST_F(XlsReader, PassesOverARuleOfAnUnknownKind) {
  const std::string texts = "0100 00 00  0100 00 00  0100 00 00  0100 00 00";
  const std::string rest = "0300 0000 1E0100  0000 0000  0100 0000 0000 0000 0000";
  // Each set of flags has one field with a value that no rule may have. The sound rule after it
  // has to be read all the same, and be the only one.
  for (const char* flags : {"0F000000", "70000000", "0200F000"}) {
    ASSERT_EQ(Read({}, {{Type::Dv, flags + texts + rest}, {Type::Dv, "02000000" + texts + rest}}),
              Error::None);
    ASSERT_EQ(sheet().validations.size(), 1);
    EXPECT_EQ(sheet().validations[0].rule->GetType(), ValidationType::Decimal);
    EXPECT_EQ(ReopenAsNative(), Error::None);
  }
}

TEST_F(XlsReader, CutsPageTextsAndRuleTextsToWhatExcelHolds) {
  // 0x2020 is 8224, and the text has as many characters as it announces, so nothing is damaged and
  // it is only too long.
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
  // Two columns and three rows lie before the split. The column settings run to column 256, one
  // past the last, and must stop at the last instead of being refused.
  const Records rest = {{Type::Pane, "0200 0300 0000 0000 0000"},
                        {Type::ColInfo, "0300 0001 0010 0000 0000"}};
  // B6 here and BE below differ in one bit, 0x08, which says that the panes are frozen. Panes that
  // are only split are not taken over.
  ASSERT_EQ(Read({}, Records{{Type::Window2, "B600 0500 0000"}} + rest), Error::None);
  EXPECT_FALSE(sheet().view.rows.frozen || sheet().view.columns.frozen);
  EXPECT_EQ(sheet().columns.size(), kColumnCount);
  EXPECT_EQ(sheet().columns.Width(kLastColumn), 0x1000);

  ASSERT_EQ(Read({}, Records{{Type::Window2, "BE00 0500 0000"}} + rest), Error::None);
  // The window starts at row 5, so the three frozen rows are 5, 6 and 7, and scrolling begins at
  // 8.
  const AxisView& rows = sheet().view.rows;
  EXPECT_EQ(std::tuple(rows.frozen, rows.first_frozen, rows.last_frozen, rows.first_scrolling),
            std::tuple(true, 5, 7, 8));
  EXPECT_EQ(sheet().view.columns.last_frozen, 1);
}

TEST_F(XlsReader, MakesNoCellsOfChartsAndMacros) {
  // A chart keeps copies of its data in the same records as cells, so the kind of the substream
  // has to decide whether they are cells.
  const Records cached = {{Type::Rk, "0000 0000 0000 16000000"}};
  const Records chart = Substream("0006 2000", cached + Records{{Type::Window2, "0006 0000 0000"}});
  // The sheets are a chart, a macro sheet, and a worksheet with a chart inside it. The reader has
  // to return to the worksheet after the inner EOF, or the 5 in A2 would be lost.
  ASSERT_EQ(
      ReadStream(Substream("0006 0500", kOneSheet + kOneSheet + kOneSheet) + chart +
                 Substream("0006 4000", cached) +
                 Substream("0006 1000", chart + Records{{Type::Rk, "0100 0000 0000 16000000"}})),
      Error::None);
  // The first two keep their places as hidden, empty sheets, so the worksheet keeps the index 2.
  for (const int index : {0, 1}) {
    EXPECT_EQ(sheet(index).visibility, Visibility::VeryHidden);
    EXPECT_EQ(sheet(index).LastUsedRow(), -1);
  }
  EXPECT_EQ(sheet().index, 2);
  EXPECT_EQ(Shown("A1") + "," + Shown("A2"), ",5");
}

TEST_F(XlsReader, TakesTheVersionFromTheBofAndTextsInTheFilesCodePage) {
  // 0x04E3 is code page 1251, in which C6 is Ж and E4 E0 are д and а. In this version a text has
  // its length before it but no flag for its width.
  ASSERT_EQ(ReadStream(Substream("0005 0500", {{Type::CodePage, "E304"},
                                               {Type::BoundSheet, "00000000 0000 01 C6"}}) +
                       Substream("0005 1000", {{Type::Label, "0000 0000 0000 0200 E4E0"}})),
            Error::None);
  EXPECT_EQ(book().file_type, FileType::Excel95);
  EXPECT_EQ(Narrow(sheet().name) + Shown("A1"), "Жда");
}

TEST_F(XlsReader, GivesASheetWhoseNameIsTakenAFreeOne) {
  // The second name equals the first but for case, the fourth is empty, and the fifth has only
  // characters that show nothing.
  const Records sheets = {{Type::BoundSheet, "00000000 0000 04 00 'Plan'"},
                          {Type::BoundSheet, "00000000 0000 04 00 'PLAN'"},
                          {Type::BoundSheet, "00000000 0000 06 00 'Sheet1'"},
                          {Type::BoundSheet, "00000000 0000 00 00"},
                          {Type::BoundSheet, "00000000 0000 04 00 20 09 00 0D"}};
  ASSERT_EQ(ReadStream(Substream("0006 0500", kXfs + sheets) + Substream("0006 1000", {}) +
                       Substream("0006 1000", {}) + Substream("0006 1000", {}) +
                       Substream("0006 1000", {}) + Substream("0006 1000", {})),
            Error::None);
  // The second sheet becomes Sheet2 and not Sheet1, although Sheet1 comes later in the file. So
  // all the file's names have to be known before a default is given out.
  std::string names;
  for (const auto& read : book().sheets) names += Narrow(read->name) + ",";
  // A default name is none of the file's.
  EXPECT_EQ(names, "Plan,Sheet2,Sheet1,Sheet3,Sheet4,");
}

TEST_F(XlsReader, NamesWhatIsWrongWithAFile) {
  EXPECT_EQ(ReadStream(Substream("0004 1000", {})), Error::UnsupportedExcelVersion);
  EXPECT_EQ(Read({{Type::FilePass, "0000"}}, {}), Error::PasswordProtected);
  EXPECT_EQ(ReadStream({}), Error::FileRead);
  EXPECT_EQ(ReadStream(Substream("0006 0500", {})), Error::FileRead);
  // A refusal is left to the caller as an error, and shows no message by itself.
  EXPECT_TRUE(ui.messages.empty());
}

// Each costs only itself, and leaves the settings that it would have changed as they were.
TEST_F(XlsReader, PassesOverDamagedRecordsAndSaysSoOnce) {
  // This record follows each damaged one, so a reader that stopped at the damage would lose the 5
  // in A3.
  const Records good = {{Type::Rk, "0200 0000 0000 16000000"}};
  ASSERT_EQ(Read({}, good), Error::None);
  // What the sound record alone gives is the measure: the workbook must look the same whichever
  // damaged record stands before it.
  const std::string sound = DocumentSnapshot();
  const Records kDamaged = {
      {Type::LabelSst, "0000 0000 0000 01000000"},  // Past the shared strings.
      {Type::Rk, "0000 0001 0000 16000000"},        // At column 256.
      {Type::Number, "0000 0000 0000 00"},
      {Type::Label, "0000 0000 0000 0500 00 'ab'"},
      {Type::MulRk, "0000 0000 0000 1600"},
      {Type::MulRk, "0000 0000 00"},
      {Type::MulRk, "0000 0000 0000 16000000 0100"},  // Ends at a column that it does not reach.
      {Type::MulBlank, "0000 0000 0000 0000"},
      {Type::MergedCells, "0100 0000 0100 00"},
      {Type::Guts, std::string(2 * 10001, '0')},  // Longer than any record.
      {Type::ColInfo, "0000 0500 0010"},
      {Type::Row, "0000 0000"},
      {Type::Window2, "B6"},
      {Type::Pane, "0100"},
      {Type::Selection, "03 0100"},
      {Type::LeftMargin, "000000"},
      {Type::Header, "0500 00 'ab'"},
      {Type::PrivatePageSetup, "0100"},
      {Type::ShrFmla, "0000 0400 01 01 0000 0500 4C"},
  };
  for (const auto& record : kDamaged) {
    // With a damaged WINDOW1 besides, which the message covers too.
    ASSERT_EQ(Read({{Type::Window1, "0000"}, {Type::Sst, "01000000 01000000 0100 00 'a'"}},
                   Records{record} + good),
              Error::None)
        << record.second.substr(0, 30);
    EXPECT_EQ(DocumentSnapshot(), sound) << record.second.substr(0, 30);
    EXPECT_TRUE(book().show_sheet_tabs && sheet().show_gridlines && sheet().show_headers);
    EXPECT_TRUE(sheet().page_setup == PageSetup());
    EXPECT_EQ(sheet().selection.active_cell, CellPosition{});
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].text, ErrorStatus::LoadMessage(Error::UnreadParts));
    ui.messages.clear();
  }
}

// Each line of the workbook as "sheet" or "sheet!cell", with the sheet's index, and what it holds.
std::map<std::string, std::string> Lines() {
  std::map<std::string, std::string> lines;
  for (const auto& sheet : TestDocument::book().sheets) {
    const std::string index = std::to_string(sheet->index);
    lines[index] = Narrow(sheet->name);
    ForEachStoredCell(*sheet, CellRange::WholeSheet(), [&](CellPosition at, const Cell& cell) {
      // Source and result both go into the line, so a cell whose formula survived but whose stored
      // result did not still counts as changed.
      lines[index + "!" + Narrow(CellToText(at))] =
          Narrow(sheet->GetCellText(at)) + " " + Narrow(cell.value.ToText());
    });
  }
  return lines;
}

// The keys of the lines that either lacks or has otherwise than the other.
std::string Differences(const std::map<std::string, std::string>& a,
                        const std::map<std::string, std::string>& b) {
  // insert leaves the keys that are already there, so this is the union of both sets, with the
  // lines of a where both have one.
  std::map<std::string, std::string> both = a;
  both.insert(b.begin(), b.end());
  std::string keys;
  for (const auto& [key, line] : both) {
    if (!a.contains(key) || !b.contains(key) || a.at(key) != b.at(key)) keys += key + " ";
  }
  return keys;
}

// One record of our own saves, damaged in place, costs what it holds and nothing else; the file
// opens, and says so once.
TEST_F(XlsReader, LosesToADamagedRecordOnlyWhatItHolds) {
  // The keys in lost are as Differences gives them, in the order of the map and each followed by a
  // space. An empty lost means that no line may change, though the message still has to come.
  struct Case {
    FileType type;
    Type record;
    size_t nth;     // Of the records of that type.
    size_t offset;  // In its body.
    const char* bytes;
    const char* lost;
  };
  using enum FileType;
  const Case kCases[] = {
      {Excel97, Type::Number, 0, 2, "0001", "0!A1 "},        // At column 256.
      {Excel97, Type::LabelSst, 0, 6, "FFFFFF00", "0!A2 "},  // Past the strings.
      {Excel97, Type::BoolErr, 0, 2, "0001", "0!A3 "},
      {Excel97, Type::Formula3, 0, 20, "FFFF", "0!A4 "},  // Tokens past the record.
      {Excel97, Type::String, 0, 0, "0700", "0!A5 "},     // Five characters too many.
      {Excel97, Type::Sst, 0, 4, "FFFF", ""},
      {Excel97, Type::BoundSheet, 1, 6, "FF", "0!A6 1 "},  // Its name runs on.
      {Excel97, Type::ExternSheet, 0, 0, "0900", ""},
      {Excel97, Type::SupBook, 1, 0, "0900", "0!A7 "},  // More sheets than it holds.
      {Excel95, Type::BoundSheet, 1, 6, "FF", "0!A6 1 "},
      {Excel95, Type::Number, 0, 2, "0001", "0!A1 "},
      {Excel95, Type::Label, 0, 6, "0A00", "0!A2 "},
      {Excel95, Type::BoolErr, 0, 2, "0001", "0!A3 "},
      {Excel95, Type::Formula, 0, 20, "FFFF", "0!A4 "},
      {Excel95, Type::String, 0, 0, "0700", "0!A5 "},
  };
  for (const Case& damage : kCases) {
    NewWorkbook(3);
    for (int index = 0; const char16_t* name : {u"Plan", u"Data", u"Notes"}) {
      sheet(index++).name = name;
    }
    book().names.Define(u"Tax", u"=0.5");
    PutRows("A1", {{"1.5"},
                   {"alpha"},
                   {"true"},
                   {"=A1*2"},
                   {R"(="x"&"y")"},
                   {"=Data!A1"},
                   {R"(='[other.xls]Prices'!B2)"},
                   {"=Tax"}});
    PutRows("Data!A1", {{"7", "beta"}});
    Put("Notes!A1", "gamma");
    Recalculate();
    // The writer goes by the workbook's file type, so it is set by hand before the save.
    book().file_type = damage.type;
    MemoryStream saved;
    WriteXlsWorkbook(book(), {saved});
    std::vector<uint8_t> bytes(saved.bytes().begin(), saved.bytes().end());
    ui.messages.clear();  // Excel 95 tells that it cannot hold the other workbook.

    const auto read = [&] {
      MemoryStream stream(bytes);
      NewWorkbook(0);
      ImportContext context{.stream = &stream};
      EXPECT_TRUE(ReadXlsWorkbook(book(), context)) << static_cast<int>(ErrorStatus::Clear());
      return Lines();
    };
    // The damaged stream is compared with this reading and not with the workbook built above, so
    // that what the format itself cannot keep is not taken for damage.
    const auto sound = read();
    ASSERT_TRUE(ui.messages.empty());
    for (size_t at = 0, seen = 0; at + Record::kHeaderSize <= bytes.size();) {
      const auto [type, size] = LoadUnaligned<std::array<uint16_t, 2>>(&bytes[at]);
      at += Record::kHeaderSize;
      // seen goes up only at a record of the wanted type, as the second condition is not reached
      // for others. The bytes are overwritten in place, so the records after them stay where they
      // were.
      if (Type{type} == damage.record && seen++ == damage.nth) {
        std::ranges::copy(FromHex(damage.bytes), bytes.begin() + at + damage.offset);
      }
      at += size;
    }
    const auto damaged = read();
    EXPECT_EQ(Differences(sound, damaged), damage.lost) << ToHex(BytesOf(damage.record));
    EXPECT_TRUE(ui.messages.size() == 1 &&
                ui.messages[0].text == ErrorStatus::LoadMessage(Error::UnreadParts));
    ui.messages.clear();
  }
}

// A stream whose end was lost reads as far as it is whole, wherever the loss cuts a record: what
// is left of the stream is missing, or zeros.
// The cells, and the settings of rows, columns and panes that differ from a new sheet's.
std::map<std::string, std::string> LinesAndSettings() {
  // Settings go in only where they differ from the default, so a shortened file that ends before
  // them gives fewer lines and no wrong ones.
  std::map<std::string, std::string> lines = Lines();
  for (const auto& sheet : TestDocument::book().sheets) {
    const std::string key = std::to_string(sheet->index) + "/";
    for (const Axis axis : kBothAxes) {
      if (!sheet->view[axis].frozen) continue;
      lines[key + std::to_string(static_cast<int>(axis))] =
          std::to_string(sheet->view[axis].last_frozen);
    }
    for (int line = 0; line < 8; ++line) {
      if (sheet->RowHeightTwips(line) != sheet->default_row_height)
        lines[key + "row" + std::to_string(line)] = std::to_string(sheet->RowHeightTwips(line));
      // The last column serves as the measure of the default width, so a test that uses this must
      // not set a width there.
      if (sheet->ColumnWidthPixels(line) != sheet->ColumnWidthPixels(kLastColumn))
        lines[key + "column" + std::to_string(line)] =
            std::to_string(sheet->ColumnWidthPixels(line));
    }
  }
  return lines;
}

// Cut at every byte, a file gives what its sound form gives, or nothing, and says so at most once.
// So it does when it goes on with zeros to its old size, as a stream whose end was lost does.
TEST_F(XlsReader, ReadsNoRecordThatTheDataEndInside) {
  for (const FileType type : {FileType::Excel97, FileType::Excel95, FileType::PocketExcel}) {
    NewWorkbook(1);
    PutRows("A1", {{"abc", "12.5", "true"}, {"ws", "=+$B$9+1"}, {R"(="Tot"&"al so far")"}});
    sheet().SetRowHeight(1, 600, true);
    sheet().columns.SetRange(2, 2, {.width = 4000});
    sheet().view[Axis::Rows] = {true, 0, 1, 2};
    Recalculate();
    book().file_type = type;
    const bool is_pocket = type == FileType::PocketExcel;
    MemoryStream saved;
    is_pocket ? WritePxlWorkbook(book(), {saved}) : WriteXlsWorkbook(book(), {saved});
    const std::vector<uint8_t> whole(saved.bytes().begin(), saved.bytes().end());
    const auto read = [&](Bytes bytes) {
      MemoryStream stream(bytes);
      NewWorkbook(0);
      ImportContext context{.stream = &stream};
      is_pocket ? ReadPxlWorkbook(book(), context) : ReadXlsWorkbook(book(), context);
      ErrorStatus::Clear();
      return LinesAndSettings();
    };
    const auto sound = read(whole);
    // Six cells, the sheet's name, the frozen rows, a row height and a column width make 10. The
    // count shows that the sound reading has something of each kind to lose.
    ASSERT_EQ(sound.size(), 10U) << static_cast<int>(type);
    for (size_t end = 0; end < whole.size(); ++end) {
      for (const bool zeros : {false, true}) {
        std::vector<uint8_t> bytes(whole.begin(), whole.begin() + end);
        if (zeros) bytes.resize(whole.size());
        ui.messages.clear();
        for (const auto& [key, line] : read(bytes)) {
          // Only the lines that are there are checked, so one may be missing but none may be new
          // or changed. A value read across the cut would show up here with other content.
          EXPECT_TRUE(sound.contains(key) && sound.at(key) == line) << end << " " << key << line;
        }
        EXPECT_LE(ui.messages.size(), 1U);
      }
    }
  }
}

// Some programs write empty records of type 0 between the others, and zeros may follow the end.
TEST_F(XlsReader, ReadsRecordsOfTypeZeroAndPaddingAsNothing) {
  PutRows("A1", {{"abc", "0", "=A1&\"\""}, {"ws", "=+$B$9+1"}});
  Recalculate();
  for (const FileType type : {FileType::Excel97, FileType::Excel95}) {
    book().file_type = type;
    MemoryStream saved;
    WriteXlsWorkbook(book(), {saved});
    std::vector<uint8_t> padded;
    for (ByteReader in(saved.bytes()); !in.AtEnd();) {
      const uint16_t record_type = in.U16();
      const Bytes body = in.Take(in.U16());
      ByteWriter out;
      // A header of zeros, type 0 and size 0, follows each record. It moves all later records, so
      // a position stored in the stream would no longer hold.
      out.U16(record_type).U16(body.size()).Append(body).Zeros(Record::kHeaderSize);
      padded.insert(padded.end(), out.bytes().begin(), out.bytes().end());
    }
    // 512 zeros after the end read as 128 more such headers of four bytes.
    padded.resize(padded.size() + 512);
    const std::string sound = DocumentSnapshot();
    MemoryStream stream(padded);
    ImportContext context{.stream = &stream};
    ui.messages.clear();
    NewWorkbook(0);
    ASSERT_TRUE(ReadXlsWorkbook(book(), context));
    EXPECT_TRUE(ui.messages.empty());
    // Nothing is recalculated after the reading, so the abc in C1 is the result stored in the
    // file.
    EXPECT_EQ(Shown("A1") + Shown("B1") + Shown("C1") + Shown("A2"), "abc0abcws");
  }
}

}  // namespace
}  // namespace qalt
