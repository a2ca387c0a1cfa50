/*
 * Saves a workbook as Excel 97, Excel 95 or Pocket Excel, reads it back, and compares the result
 * with what was there before: what a format must keep, and what it must say it has lost. A test
 * fills the open workbook, clears ui.messages where earlier messages would count, and calls
 * Reopen, or SaveAs and then Open. Where no Recalculate follows the reading, the values checked
 * are the results stored in the file; where one does, they come from the formulas read. Some tests
 * change the saved bytes, or build a file by hand, to see what the readers report.
 */
#include <random>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/edit/structure.h"
#include "engine/text/formula_text.h"
#include "files/byte_writer.h"
#include "files/excel/exchange_test.h"
#include "files/excel/hex.h"
#include "files/excel/pxl_format.h"
#include "files/excel/xls_format.h"
#include "files/memory_stream.h"
#include "model/operations/stored_cells.h"
#include "resources/dialogs/tasks.h"

namespace qalt {
namespace {

using enum FileType;
using testing::HasSubstr;

class RoundTrip : public ExchangeTest, public testing::WithParamInterface<FileType> {
 protected:
  // Everything that all three formats keep.
  static std::string CommonFacts() {
    // The facts are gathered as text, so that a mismatch shows which cell and which property
    // changed. A new property can join them only if Excel 97, Excel 95 and Pocket Excel all give
    // it back unchanged.
    std::ostringstream out;
    for (const auto& sheet : book().sheets) {
      out << Narrow(sheet->name) << '\n';
      ForEachStoredCell(*sheet, CellRange::WholeSheet(), [&](CellPosition at, const Cell& cell) {
        if (cell.value.IsEmpty()) return;
        const CellFormat& format = sheet->EffectiveFormat(at);
        // Fonts are compared by what they are and not by their number, so a file may number them
        // otherwise.
        const FontRecord& font = book().fonts[format.font()];
        out << Narrow(CellToText(at) + u' ' + cell.value.ToText() + u' ' + font.face) << ' '
            << font.height << int{font.underline} << format.wrap() << format.locked()
            << format.Get(CellFormat::kVerticalAlign) << format.border_style(Edge::Left)
            << format.GetFillPattern() << format.pattern_color();
        // The payload compares a result bit for bit, so a number that merely shows the same digits
        // still differs. A text result adds no bytes here, as its text is already in the line
        // above.
        out << Narrow(sheet->GetCellText(at)) << ' '
            << ToHex(cell.value.Result().IsText() ? Bytes() : cell.value.Result().payload) << '\n';
      });
      for (const Axis axis : kBothAxes) {
        out << sheet->view[axis].frozen << sheet->view[axis].last_frozen << ' ';
        for (int line = 0; line < 16; ++line) out << sheet->VisibleLinePixels(axis, line) << ' ';
      }
      // The loop above passes over a place without a value, so the format in effect at L20 is
      // asked for by itself.
      out << sheet->EffectiveFormat(At("L20")).number_format() << '\n';
    }
    // Only the part of the snapshot before its first line that starts with "sheet" is taken, which
    // leaves out the details of the sheets. Without such a line, find gives npos and the whole
    // snapshot is compared.
    const std::string snapshot = DocumentSnapshot();
    return out.str() + snapshot.substr(0, snapshot.find("\nsheet"));
  }
};

// The second sheet is made active to show that the file keeps the active sheet. The facts must be
// taken before Reopen, which replaces the workbook that they describe.
TEST_P(RoundTrip, GivesBackTheWorkbook) {
  FillWorkbook();
  book().SetActiveSheet(sheet(1));
  const std::string facts = CommonFacts();
  ASSERT_TRUE(Reopen(GetParam()));
  EXPECT_EQ(book().file_type, GetParam());
  EXPECT_EQ(sheet().index, 1);
  EXPECT_EQ(CommonFacts(), facts);

  // The first pass has taken all that the format loses.
  const std::string snapshot = DocumentSnapshot();
  // A difference between the two snapshots would mean that reading and writing do not settle, and
  // that a workbook would drift with each save.
  ASSERT_TRUE(Reopen(GetParam()));
  EXPECT_EQ(DocumentSnapshot(), snapshot);
}

// The longest text has 2048 characters, the last of them a euro sign. It lies outside Latin-1, so
// Excel 97 must store the text with two bytes a character, 4096 in all.
TEST_P(RoundTrip, KeepsTheLongestTexts) {
  const std::u16string longest = std::u16string(2047, u'x') + u'€';
  for (int row = 0; row < 9; ++row) sheet().SetCell({row, 0}, OwnedValue::Text(longest), kNoFormat);
  Put("B1", "=A1");
  // The result is put into the cache by hand, since =A1 itself would give 2048 characters and not
  // 9000. No Recalculate may follow, before or after Reopen, or the stored result would go
  // untested.
  sheet().GetCell(At("B1")).value.formula()->cached.SetString(std::u16string(9000, u'€'));
  ASSERT_TRUE(Reopen(GetParam()));
  for (int row = 0; row < 9; ++row) EXPECT_TRUE(sheet().GetCellText({row, 0}) == longest) << row;
  EXPECT_TRUE(Value("B1").GetString() == std::u16string(9000, u'€'));
}

// A formula that a format cannot hold must still show its last result, while its source becomes
// =!!NA. A reference to row 20000 is lost in Pocket Excel too, although a cell in that row is kept
// there.
TEST_P(RoundTrip, KeepsTheResultOfAFormulaThatItCannotHoldAndSaysSo) {
  const bool is_97 = GetParam() == Excel97;
  // The sum has 801 numbers and 800 additions, too many for Excel 97 as well, while the other two
  // formulas are lost only in Excel 95 and Pocket Excel.
  std::string long_sum = "=2";
  for (int term = 0; term < 800; ++term) long_sum += "+2";
  const struct {
    std::string formula;
    bool is_lost_in_97;
    Error message;
  } kCases[] = {{"=A20000+5", false, Error::ReferencesLost},
                {"=[other.xls]Prices!B2+5", false, Error::ReferencesLost},
                {long_sum, true, Error::FormulasLost}};
  for (const auto& [formula, is_lost_in_97, message] : kCases) {
    Put("A1", formula);
    Recalculate();
    const std::string shown = Shown("A1");
    ui.messages.clear();
    ASSERT_TRUE(Reopen(GetParam()));
    const bool is_lost = !is_97 || is_lost_in_97;
    EXPECT_EQ(Source("A1"), is_lost ? "=!!NA" : formula);
    // No recalculation comes between, as it would replace the stored result by that of =!!NA.
    EXPECT_EQ(Shown("A1"), shown);
    EXPECT_TRUE(is_lost ? WarnedOnce(message) : ui.messages.empty()) << formula.substr(0, 30);
  }
}

// A constant holds 255 characters, and a longer one is saved joined from pieces.
TEST_P(RoundTrip, KeepsALongTextConstantWhole) {
  // 600 characters need at least three pieces, such as 255, 255 and 90. As 255 is no multiple of
  // 26, pieces joined in the wrong order would change the letters.
  std::string text;
  for (int index = 0; index < 600; ++index) text += static_cast<char>('a' + index % 26);
  Put("A5", "=\"" + text + "\"");
  Put("B1", "=Len(A5)");
  Recalculate();
  ui.messages.clear();
  ASSERT_TRUE(Reopen(GetParam()));
  // The results are worked out anew, so the text comes from the joined pieces and not from the
  // result stored beside the formula.
  Recalculate();
  EXPECT_EQ(Shown("A5"), text);
  EXPECT_EQ(Shown("B1"), "600");
  EXPECT_TRUE(ui.messages.empty());
}

// References are broken in three ways: F1 loses its whole sheet, D1 and E1 lose rows on another
// sheet, and C1 loses the rows of its own sheet in which its area ends. B7 only moves up two rows,
// to B5, and must go on pointing at the 2.
TEST_P(RoundTrip, KeepsDeletedReferences) {
  book().AddSheet(u"Sheet4");
  PutRows("A1",
          {{"1", "5", "=Sum(B$1:B3)*2+B7", "=Sheet2!A2+1", "=Sum(Sheet2!A1:A3)", "=Sheet4!A1+3"}});
  book().DeleteSheet(3);
  Put("B7", "2");
  Put("Sheet2!A2", "3");
  // DeleteCells takes no sheet, so the sheet is made active first. IV is the last of 256 columns,
  // so whole rows go.
  const auto delete_rows = [](int sheet, const char* rows) {
    book().SetActiveSheet(*book().sheets[sheet]);
    DeleteCells(Area(rows), Axis::Rows);
  };
  // Sheet 0 comes last and so stays the active one, to which the cell names without a sheet refer
  // below, also after Reopen.
  delete_rows(1, "A1:IV3");
  delete_rows(0, "A2:IV3");
  Recalculate();
  ui.messages.clear();
  ASSERT_TRUE(Reopen(GetParam()));
  Recalculate();
  const std::string formulas =
      Source("C1") + "|" + Source("D1") + "|" + Source("E1") + "|" + Source("F1");
  const std::string values = Shown("C1") + "|" + Shown("D1") + "|" + Shown("E1") + Shown("F1");
  // An area with one deleted end is lost as a whole: B$1:B3 becomes !!Ref although row 1 is still
  // there.
  EXPECT_EQ(formulas, "=Sum(!!Ref)*2+B5|=!!Ref+1|=Sum(!!Ref)|=!!Ref+3");
  EXPECT_EQ(values, "!!Ref|!!Ref|!!Ref!!Ref");
  EXPECT_TRUE(ui.messages.empty());
  // Excel's formats name the sheet of what was deleted there.
  const auto opcodes = [](const char* cell) {
    std::vector<Opcode> opcodes;
    // The opcodes are read from the compiled code, because lost references look alike as text:
    // with or without a sheet, they are written !!Ref.
    for (const Token token : PooledCode(sheet().GetCell(At(cell)).value.formula()->code)) {
      opcodes.push_back(token.opcode());
    }
    return opcodes;
  };
  const bool names_sheets = GetParam() != PocketExcel;
  // The bool counts as 1 or 0: one such token in Excel 97 and Excel 95, none in Pocket Excel.
  EXPECT_EQ(std::ranges::count(opcodes("D1"), Opcode::DeletedSheetCellRef), names_sheets);
  EXPECT_EQ(std::ranges::count(opcodes("E1"), Opcode::DeletedSheetAreaRef), names_sheets);
}

// Other sheets are reached directly, through a name, through a name that spans two sheets, and as
// an area. Only Sheet3!A1 is filled, so CountA over the span gives 1; a span that lost its second
// sheet would give 0.
TEST_P(RoundTrip, KeepsReferencesToOtherSheets) {
  Put("Sheet3!A1", "three");
  book().names.Define(u"Three", u"=Sheet3!$A$1");
  book().names.Define(u"Span", u"=Sheet2:Sheet3!$A$1:$B$2");
  PutRows("A1", {{"=Sheet3!A1", "=Three", "=CountA(Span)", "=Sheet3!A1:B2"}});
  Recalculate();
  ASSERT_TRUE(Reopen(GetParam()));
  Recalculate();
  EXPECT_EQ(Source("A1") + Source("D1"), "=Sheet3!A1=Sheet3!A1:B2");
  EXPECT_EQ(Shown("A1") + Shown("B1") + Shown("C1"), "threethree1");
  EXPECT_TRUE(ui.messages.empty());
}

// Other programs refuse some names that Qalt keeps; none keeps a name that shows nothing.
TEST_P(RoundTrip, KeepsSheetNamesThatShowSomething) {
  // The length is given because the name ends in a zero character, at which the literal would stop
  // otherwise.
  sheet(0).name = std::u16string(u" \t\0", 3);
  sheet(2).name = u"a/b\\c?*";
  book().AddSheet(u"A:B");
  book().AddSheet(u"x[1]");
  book().AddSheet(u"hiSTory");
  book().AddSheet(u"sheet1");
  ASSERT_TRUE(Reopen(GetParam()));
  // sheet1 and Sheet2 are in use, and case does not count, so the blank name gives way to Sheet3,
  // the first default left.
  std::string names;
  for (const auto& read : book().sheets) names += Narrow(read->name) + ",";
  // The default name is none of the file's.
  EXPECT_EQ(names, "Sheet3,Sheet2,a/b\\c?*,A:B,x[1],hiSTory,sheet1,");
  // The message lists, a line each, the four names that Excel does not allow: three with forbidden
  // characters and one that it reserves. The blank name is not among them.
  const std::string told =
      Narrow(ErrorStatus::LoadMessage(Error::SheetNamesRefused)) + "\na/b\\c?*\nA:B\nx[1]\nhiSTory";
  ASSERT_EQ(ui.messages.size(), GetParam() == PocketExcel ? 0U : 1U);
  if (GetParam() != PocketExcel) {
    EXPECT_EQ(Narrow(ui.messages[0].text), told);
  }
}

// Excel 95 has no merged cells nor validation, and Pocket Excel no outlines either.
TEST_P(RoundTrip, SaysWhichPartsOfASheetItCannotHold) {
  const FileType type = GetParam();
  sheet(1).merged_areas.Add(Area("C3:D4"));
  auto rule = std::make_shared<ValidationRule>();
  rule->SetType(ValidationType::Decimal);
  rule->formula1 = CompileToCode(u"=1", {});
  sheet(2).validations.AppendItem(std::move(rule), Area("B7"));
  sheet().SetRowOutlineLevel(2, 1);
  sheet().columns.SetOutlineLevel(1, 1, 2);
  ASSERT_TRUE(Reopen(type));
  EXPECT_EQ(sheet(1).merged_areas.size(), type == Excel97 ? 1 : 0);
  EXPECT_EQ(sheet(2).validations.size(), type == Excel97 ? 1 : 0);
  // Row level 1 and column level 2 add up to 3, so a format that kept only one of them would give
  // 1 or 2 and fail.
  EXPECT_EQ(sheet().RowOutlineLevel(2) + sheet().ColumnOutlineLevel(1),
            type == PocketExcel ? 0 : 3);
  // The losses of one save come as lines of one message, in the order in which they are joined
  // here. Excel 97 loses nothing, so its text stays empty.
  std::string told;
  if (type != Excel97) {
    told = Narrow(ErrorStatus::LoadMessage(Error::MergedAreasLost) + u"\n" +
                  ErrorStatus::LoadMessage(Error::ValidationsLost));
  }
  if (type == PocketExcel) told += "\n" + Narrow(ErrorStatus::LoadMessage(Error::OutlinesLost));
  EXPECT_EQ(ui.messages.empty() ? "" : Narrow(ui.messages.back().text), told);
}

TEST_P(RoundTrip, KeepsDatesAndEmptyResultsOfFormulas) {
  PutRows("A1", {{"=Date(2024,2,29)", "=Time(13,0,0)", "=A1+B1", "=Z99", R"(=Left("a",0))"}});
  // 45292 is the serial number of 1 January 2024.
  sheet().SetCell(At("A2"), CellValue::DateTime(45292), kNoFormat);
  // B1 gets a plain number format, and its result must still be shown as a time after reading, so
  // the kind of the result has to survive too.
  sheet().SetCellStyleIndex(At("B1"), StyleWith(builtin_format::Fixed));
  Recalculate();
  ASSERT_TRUE(Reopen(GetParam()));
  EXPECT_EQ(Shown("A1") + "|" + Shown("B1") + "|" + Shown("C1") + "|" + Shown("A2"),
            "2/29/24|13:00:00|2/29/24 13:00|1/1/24");
  // D1 refers to an empty cell and E1 gives a text of no characters. Both show nothing, so their
  // kinds are checked; with no Recalculate after Reopen, the file itself has to tell them apart.
  EXPECT_TRUE(Value("D1").IsEmpty());
  EXPECT_TRUE(Value("E1").IsText() && Value("E1").GetString().empty());
}

// What another program may have written there, within what the task editor lets one hold.
TEST_P(RoundTrip, KeepsTasksWithinTheirLongestLength) {
  // Each of the three texts is longer than its limit and must come back cut to exactly that limit,
  // not dropped.
  book().tasks.Add(
      {std::u16string(300, u'n'), std::u16string(9000, u's'), false, TriggerKind::MenuItem});
  book().tasks.back().menu_text = std::u16string(300, u'm');
  ASSERT_TRUE(Reopen(GetParam()));
  const TaskRecord& task = book().tasks[0];
  EXPECT_EQ(std::tuple(task.name.size(), task.source.size(), task.menu_text.size()),
            std::tuple(kMaxTaskNameLength, kMaxTaskDefinitionLength, kMaxTaskTriggerLength));
  EXPECT_TRUE(Reopen(Native));
}

TEST_P(RoundTrip, LeavesOutRowsPastTheLastOfExcel95AndSaysSo) {
  const bool is_95 = GetParam() == Excel95;
  // Row 16384 is the last that Excel 95 has, so one cell stands on the edge and one beyond it.
  // A16385 has a format and no value; its row has the index 16384 and must go as well.
  Put("A16384", "1");
  Put("A20000", "5");
  sheet().SetCellStyleIndex(At("A16385"), StyleWith(builtin_format::Percent));
  ui.messages.clear();
  ASSERT_TRUE(Reopen(GetParam()));
  EXPECT_EQ(Shown("A16384"), "1");
  EXPECT_EQ(Shown("A20000"), is_95 ? "" : "5");
  EXPECT_EQ(sheet().HasRow(16384), !is_95);
  EXPECT_TRUE(is_95 ? WarnedOnce(Error::CellsLeftOut) : ui.messages.empty());
}

TEST_P(RoundTrip, KeepsAFifthFontAndASheetWithTheNameOfTheTaskSheet) {
  // Excel's files skip the font number 4, so the fifth font is the first whose number in the file
  // differs from its place in the list.
  book().fonts.Set(4, {.face = u"Fifth"});
  sheet().SetCell({}, CellValue::Number(1),
                  book().cell_formats.Add(CellFormat::WorkbookDefault().SetFont(4)));
  // A user's sheet with this name must come back as an ordinary sheet, so the count stays at 3.
  sheet().name = u"#QaltData#";
  ASSERT_TRUE(Reopen(GetParam()));
  EXPECT_EQ(book().sheet_count(), 3);
  EXPECT_EQ(Narrow(book().FontOfStyle(sheet().GetCell({}).format).face), "Fifth");
}

TEST_P(RoundTrip, LeavesTheOldFileWhenTheDiskFills) {
  FillWorkbook();
  ASSERT_TRUE(SaveAs(GetParam()));
  const std::string old = sandbox.Read(NameFor(GetParam()));
  // A1 is changed so that a new file would differ from the old one; otherwise the comparison at
  // the end would prove nothing.
  Put("A1", "2");
  // The disk fills at once, halfway, and one byte before the size of the old file.
  for (const size_t room : {size_t{0}, old.size() / 2, old.size() - 1}) {
    const platform::ScopedFileFault fault(platform::FileStep::Write, platform::FileError::DiskFull,
                                          room);
    EXPECT_FALSE(SaveAs(GetParam()));
    EXPECT_EQ(ErrorStatus::Clear(), Error::DiskFull);
  }
  EXPECT_TRUE(sandbox.Read(NameFor(GetParam())) == old);
  // A failed save must leave nothing of its own behind in the folder either.
  EXPECT_EQ(sandbox.Names().size(), 1U);
}

// Whatever opens must also recalculate, show its formulas and save.
TEST_P(RoundTrip, SurvivesDamageInSilence) {
  FillWorkbook();
  ASSERT_TRUE(SaveAs(GetParam()));
  const std::string sound = sandbox.Read(NameFor(GetParam()));
  // The format's own functions are called on streams in memory, which spares 400 rounds the disk.
  const auto read = GetParam() == PocketExcel ? ReadPxlWorkbook : ReadXlsFile;
  const auto write = GetParam() == PocketExcel ? WritePxlWorkbook : WriteXlsFile;

  testing::internal::CaptureStderr();
  // The seed is fixed, so each run damages the same bytes and a failure can be repeated.
  std::mt19937 chance(1);
  int refused = 0;
  for (int round = 0; round < 400; ++round) {
    std::string damaged = sound;
    for (int hit = 0; hit < 4; ++hit)
      damaged[chance() % sound.size()] = static_cast<char>(chance());
    // One round in ten, 40 in all, is also cut to a random length, which can be zero and is less
    // than the whole.
    if (round % 10 == 0) damaged.resize(chance() % sound.size());
    MemoryStream stream(AsBytes(std::string_view(damaged)));
    ImportContext context{.stream = &stream};
    NewWorkbook(0);
    if (read(book(), context)) {
      Recalculate();
      // The snapshot is not looked at: it is made to run over all that was read, as is the copy
      // below.
      DocumentSnapshot();
      MemoryStream copy;
      write(book(), {copy});
    } else {
      ++refused;
      EXPECT_THAT(ErrorStatus::code(),
                  testing::AnyOf(Error::FileRead, Error::UnsupportedExcelVersion,
                                 Error::UnsupportedPxlVersion, Error::PasswordProtected));
    }
    ErrorStatus::Clear();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Some rounds must be refused and some must open, or one of the two branches above would go
  // untested.
  EXPECT_THAT(refused, testing::AllOf(testing::Gt(5), testing::Lt(400)));
}

INSTANTIATE_TEST_SUITE_P(Excel, RoundTrip, testing::Values(Excel97, Excel95, PocketExcel));

class InAnotherLocale : public ExchangeTest, public testing::WithParamInterface<FileType> {};

// So that a date is shown in the order in which it is typed.
TEST_P(InAnotherLocale, BuiltInDateFormatsFollowTheReader) {
  // A format that is written out keeps its own order of month, day and year, unlike the built-in
  // ones, which follow the locale of the reader.
  const int own = book().number_formats.Add(NumberFormat::InitDateTime(u"M/d/yyyy", {}));
  PutRows("A1", {{"3/4/05", "3/4/05", "3/4/05 13:14", "6:00:00 PM"}});
  sheet().SetCellStyleIndex(At("A1"), StyleWith(builtin_format::ShortDate));
  sheet().SetCellStyleIndex(At("B1"), StyleWith(own));
  sheet().SetCellStyleIndex(At("C1"), StyleWith(builtin_format::DateAndTime));
  sheet().SetCellStyleIndex(At("D1"), StyleWith(builtin_format::Time24WithSeconds));
  ASSERT_TRUE(SaveAs(GetParam()));

  UseLocale("de_DE");
  ASSERT_TRUE(Open(NameFor(GetParam())));
  // In this locale 3.4.05 is 3 April, while A1 was typed as 4 March. With A1's format both must
  // appear with the day first.
  Put("A2", "3.4.05");
  sheet().SetCellStyleIndex(At("A2"), sheet().GetCell(At("A1")).format);
  EXPECT_EQ(Shown("A1") + "|" + Shown("A2") + "|" + Shown("B1") + "|" + Shown("C1"),
            "4.3.05|3.4.05|3/4/2005|4.3.05 13:14");
  EXPECT_EQ(Shown("D1"), "18:00:00");
}

// Whatever wrote the file, a text constant comes no longer than a cell holds, and a formula's text
// result as long as a formula makes it. Either can be saved again in every type.
class OfEveryType : public ExchangeTest, public testing::WithParamInterface<FileType> {};

// The limit is 2048 characters: A1 is far over it, and A2 by one character. The 8000 characters of
// C1 are a formula's result and must stay whole.
TEST_P(OfEveryType, TextsAreHeldToWhatACellHoldsAndSaidSoOnce) {
  sheet().SetCell(At("A1"), OwnedValue::Text(std::u16string(20000, u'x')), kNoFormat);
  sheet().SetCell(At("A2"), OwnedValue::Text(std::u16string(2049, u'y')), kNoFormat);
  Put("B1", "=Len(A1)");
  Put("C1", "=A2");
  Recalculate();
  // This comes after Recalculate, which would put A2's text in its place.
  sheet().GetCell(At("C1")).value.formula()->cached.SetString(std::u16string(8000, u'z'));
  ui.messages.clear();
  ASSERT_TRUE(Reopen(GetParam()));
  const bool is_native = GetParam() == Native;
  // The native save itself keeps a text to what its record holds, and says so.
  EXPECT_EQ(ui.messages.size(), is_native ? 2 : 1);
  EXPECT_EQ(ui.messages.back().text, ErrorStatus::LoadMessage(Error::CellTextsCut));
  EXPECT_TRUE(Value("A1").GetString() == std::u16string(2048, u'x'));
  EXPECT_TRUE(Value("A2").GetString() == std::u16string(2048, u'y'));
  EXPECT_EQ(Value("C1").GetString().size(), 8000);
  Recalculate();
  EXPECT_EQ(Shown("B1"), "2048");
  // Each save starts from what the one before gave back. Texts that were cut once need no further
  // cut, so no message may come again.
  for (const FileType type : {Native, Excel97, Excel95, PocketExcel}) {
    ui.messages.clear();
    EXPECT_TRUE(Reopen(type));
    EXPECT_TRUE(ui.messages.empty()) << NameFor(type);
    EXPECT_TRUE(Value("A1").GetString() == std::u16string(2048, u'x'));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, OfEveryType,
                         testing::Values(Native, Excel97, Excel95, PocketExcel));

INSTANTIATE_TEST_SUITE_P(Files, InAnotherLocale,
                         testing::Values(Native, Excel97, Excel95, PocketExcel));

using ExcelFiles = ExchangeTest;

TEST_F(ExcelFiles, KeepWhatOnlyExcel97Holds) {
  FillWorkbook();
  Put("A9", R"(='..\data\[other.xls]Prices'!B2+Sum(Sheet2:Sheet3!C1))");
  // 1200 more areas and rules are added. At eight bytes an area, the merged areas take over 9600
  // bytes, more than the 8224 that one Excel 97 record holds, so they have to be spread over
  // several records.
  for (int row = 100; row < 1300; ++row) {
    sheet().merged_areas.Add({row, 0, row, 1});
    sheet().validations.AppendItem(sheet().validations[0].rule, {row, 3, row, 3});
  }
  sheet().SetRowOutlineLevel(9, 2);
  sheet().page_setup.footer = u"Page &P";
  sheet().selection = {Area("B2:C5"), At("B3"), At("C5")};
  sheet().zoom = 75;
  sheet().show_gridlines = false;
  sheet(2).visibility = Visibility::Hidden;
  book().palette.colors[3] = {1, 2, 3};
  book().palette.changed = true;
  const std::string source = Source("A9");

  ASSERT_TRUE(Reopen(Excel97));
  EXPECT_EQ(Source("A9"), source);
  // One merged area and two rules come from FillWorkbook, besides the 1200 added above.
  EXPECT_EQ(sheet().merged_areas.size(), 1201);
  EXPECT_EQ(sheet().validations.size(), 1202);
  // D1300 is in the last of the added rows, index 1299, so the rule is looked up at the far end of
  // the list.
  const ValidationRule& list = *sheet().validations.RuleForCell(At("D1300"));
  EXPECT_TRUE(list.items.ContainsText(u"grün") && list.input_title.empty());
  EXPECT_EQ(Narrow(list.error_message), "Pick one");
  const ValidationRule& bounds = *sheet().validations.RuleForCell(At("B7"));
  // The relative formula1 is written as seen from the rule's origin; formula2 is absolute and
  // needs none. The expected text is the two joined, =A6 and =Sheet3!$A$1.
  EXPECT_EQ(Narrow(FormulaTextWriter::Write(bounds.formula1, sheet().OriginOf(At("B7"))) +
                   FormulaTextWriter::Write(bounds.formula2, {})),
            "=A6=Sheet3!$A$1");
  EXPECT_EQ(sheet().outline_depth.rows, 3);
  EXPECT_EQ(Narrow(sheet().page_setup.footer), "Page &P");
  EXPECT_EQ(sheet().selection, (Selection{Area("B2:C5"), At("B3"), At("C5")}));
  EXPECT_EQ(sheet().zoom, 75);
  EXPECT_FALSE(sheet().show_gridlines);
  EXPECT_EQ(sheet(2).visibility, Visibility::Hidden);
  EXPECT_EQ(book().palette.colors[3], (platform::Color{1, 2, 3}));
}

TEST_F(ExcelFiles, SayOnceWhatTheyCannotHold) {
  auto list = std::make_shared<ValidationRule>();
  list->SetType(ValidationType::List);
  list->SetLiteralList(true);
  // The items make 590 characters, or 689 with a separator between each two, while Excel 97 holds
  // 255 in a list written into the rule.
  for (int item = 0; item < 100; ++item) list->items.AddCopy(u"item" + Wide(std::to_string(item)));
  sheet().validations.AppendItem(list, Area("A1"));
  auto bounds = std::make_shared<ValidationRule>();
  bounds->SetType(ValidationType::Decimal);
  std::u16string sum = u"=A1";
  for (int term = 0; term < 300; ++term) sum += u"+A1";
  bounds->formula1 = CompileToCode(sum, {});
  sheet().validations.AppendItem(bounds, Area("A2"));
  // SaveAs is enough, since the losses are told while saving. Both share one message.
  ASSERT_TRUE(SaveAs(Excel97));
  ASSERT_EQ(ui.messages.size(), 1U);
  EXPECT_EQ(ui.messages[0].text, ErrorStatus::LoadMessage(Error::ListItemsCut) + u'\n' +
                                     ErrorStatus::LoadMessage(Error::RuleFormulasLost));
  ui.messages.clear();
  // Excel 95 has no rules at all.
  ASSERT_TRUE(SaveAs(Excel95));
  EXPECT_TRUE(WarnedOnce(Error::ValidationsLost));
}

// Excel 95 keeps its texts in a code page, which need not be the workbook's.
TEST_F(ExcelFiles, OfExcel95TakeACodePageThatHoldsTheirTexts) {
  book().code_page = platform::kWesternCodePage;
  sheet().name = u"План";
  sheet(1).name = u"Планы";
  book().names.Define(u"Итог", u"=1");
  Put("A1", "Привет");
  ASSERT_TRUE(Reopen(Excel95));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(book().code_page, 1251U);
  EXPECT_EQ(Narrow(sheet().name + sheet(1).name + book().names[0].name) + Shown("A1"),
            "ПланПланыИтогПривет");
  constexpr uint8_t kCyrillicCharacterSet = 204;
  EXPECT_EQ(book().FontOfStyle(0).character_set, kCyrillicCharacterSet);

  // Of the code pages, none of which holds them all, the one that keeps the most characters.
  Put("A2", "Ωμέγα");
  // Code page 932 has Cyrillic and plain Greek letters but no έ, so one character is lost. Code
  // page 1251 would lose the whole Greek word, and a Greek one the Russian word.
  ASSERT_TRUE(Reopen(Excel95));
  EXPECT_TRUE(WarnedOnce(Error::CharactersLost));
  EXPECT_EQ(book().code_page, 932U);
  EXPECT_EQ(Shown("A1") + Shown("A2"), "ПриветΩμ?γα");

  // Each name counts once, however often the file repeats it.
  NewWorkbook(3);
  ui.messages.clear();
  book().code_page = platform::kWesternCodePage;
  // Five Polish letters stand against nine Russian ones. Were the sheet's name counted twice, it
  // would weigh ten and win, and the cell's text would be lost.
  sheet().name = u"ężąść";
  Put("A1", "Привет мир");
  ASSERT_TRUE(Reopen(Excel95));
  EXPECT_TRUE(WarnedOnce(Error::CharactersLost));
  EXPECT_EQ(book().code_page, 1251U);
  EXPECT_EQ(Narrow(sheet().name) + Shown("A1"), "?????Привет мир");
}

TEST_F(ExcelFiles, KeepTheDefaultRowHeight) {
  for (const FileType type : {Excel97, Excel95}) {
    sheet().SetDefaultRowHeight(480, true);
    ASSERT_TRUE(Reopen(type));
    // Row 5000 has no height of its own, so it takes the sheet's default, which must not reach the
    // next sheet.
    EXPECT_EQ(sheet().RowHeightTwips(5000), 480);
    EXPECT_EQ(sheet(1).RowHeightTwips(5000), kDefaultRowHeight);
  }
}

TEST_F(ExcelFiles, LeaveOutTextsThatNoCellHolds) {
  // The text is alive while the file is saved but is in no cell, so a save of all texts in memory
  // would include it. Finding "present" shows that texts stand in the file as plain characters, so
  // that the missing "deleted" means something.
  const OwnedValue kept_for_undo = OwnedValue::Text(u"deleted");
  Put("A1", "present");
  ASSERT_TRUE(SaveAs(Excel97));
  EXPECT_THAT(sandbox.Read("book.xls"),
              testing::AllOf(HasSubstr("present"), testing::Not(HasSubstr("deleted"))));
}

TEST_F(ExcelFiles, HaveTheRecordsThatOtherReadersExpect) {
  // Rows 0 to 2 and columns 0 to 1 are frozen, three rows and two columns, which the pane records
  // give as counts.
  Freeze(Axis::Rows, 0, 2);
  Freeze(Axis::Columns, 0, 1);
  sheet().SetCell(At("B1"), CellValue::Logical(true), kNoFormat);
  const auto written = [&](auto write) {
    MemoryStream stream;
    write(book(), {stream});
    return ToHex(stream.bytes());
  };
  // The pattern goes through FromHex and ToHex, so its spaces do not matter. The one given to
  // StartsWith does not, and must be written as ToHex writes.
  const auto has = [](std::string_view record) { return HasSubstr(ToHex(FromHex(record))); };
  EXPECT_THAT(written(WriteXlsWorkbook), testing::AllOf(has("4100 0A00 0200 0300 0300 0200 0000"),
                                                        has("3E02 1200 BE07 0000 0000 4000"),
                                                        has("0502 0800 0000 0100 0F00 01 00")));
  EXPECT_THAT(written(WritePxlWorkbook),
              testing::AllOf(testing::StartsWith("090E010500"), has("41 0200 0300 0300 0200 00"),
                             has("3E 0000 00 0C01"), has("05 0000 01 0000 01 00"),
                             has("E0 0000 0000 FFFFFFFF 0200 30 00 FF00 FF00 F8F8F8F8 0000")));
}

TEST_F(ExcelFiles, AreFoundUnderAStreamNameInAnyCase) {
  Put("A1", "here");
  ASSERT_TRUE(SaveAs(Excel97));
  std::string file = sandbox.Read("book.xls");
  // The file's directory keeps names as UTF-16, so the name is searched for in that form. WORKBOOK
  // has the same length, which leaves all offsets in the file as they are.
  const std::string_view name = AsChars(AsBytes(std::u16string_view(u"Workbook")));
  const size_t at = file.find(name);
  EXPECT_EQ(OpenBytes("a.xls", file.replace(at, name.size(),
                                            AsChars(AsBytes(std::u16string_view(u"WORKBOOK"))))),
            Error::None);
  EXPECT_EQ(Shown("A1"), "here");
  // replace has changed file itself, so the X here takes the place of the W in WORKBOOK.
  EXPECT_EQ(OpenBytes("b.xls", file.replace(at, 1, "X")), Error::UnsupportedExcelVersion);
  EXPECT_EQ(OpenBytes("c.xls", "plain text"), Error::UnsupportedExcelVersion);
}

// The library would keep such entries nowhere, and never free them.
TEST_F(ExcelFiles, WithAnEntryBesideTheRootAreRefused) {
  // A directory entry begins with its name, and has the links to its left and right siblings at
  // 0x44 and 0x48. Each is set in turn to point to entry 1.
  constexpr size_t kSiblingsAt = 0x44;
  ASSERT_TRUE(SaveAs(Excel97));
  std::string file = sandbox.Read("book.xls");
  const size_t root = file.find(AsChars(AsBytes(std::u16string_view(u"Root Entry"))));
  ASSERT_NE(root, file.npos);
  for (const size_t sibling : {root + kSiblingsAt, root + kSiblingsAt + 4}) {
    std::string damaged = file;
    damaged.replace(sibling, 4, std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(OpenBytes("beside.xls", damaged), Error::UnsupportedExcelVersion);
  }
}

TEST_F(ExcelFiles, WithFoldersNestedWithoutEndAreRefused) {
  // A table sector holds 1024 numbers of four bytes, so seven of them cover the 6407 sectors of
  // table and directory. The directory has 32 entries a sector, 204800 in all.
  constexpr int kSector = 4096, kEntry = 128, kTableSectors = 7, kDirectorySectors = 6400;
  constexpr int kNone = -1, kEndOfChain = -2, kTableSector = -3;
  ByteWriter file;
  // Filled with 0xFF, an unused number in the header or the table reads as -1, a free sector.
  const auto pad = [&](size_t size) {
    while (file.size() % size != 0) file.U8(0xFF);
  };
  file.Append(FromHex("D0CF11E0A1B11AE1")).Zeros(16).Append(FromHex("3E00 0400 FEFF 0C00 0600"));
  file.Zeros(6).U32(kDirectorySectors).U32(kTableSectors).U32(kTableSectors).U32(0).U32(kSector);
  file.U32(kEndOfChain).U32(0).U32(kEndOfChain).U32(0);
  for (int sector = 0; sector < kTableSectors; ++sector) file.U32(sector);
  pad(kSector);
  for (int sector = 0; sector < kTableSectors; ++sector) file.U32(kTableSector);
  // Each directory sector points to the next: number 7 in the table holds 8, and so on to the
  // last, which ends the chain.
  for (int next = 1; next < kDirectorySectors; ++next) file.U32(kTableSectors + next);
  file.U32(kEndOfChain);
  pad(kSector);
  // An entry takes 128 bytes and has the next one as its only child, so the depth equals the
  // number of entries. A reader that called itself for each level would need a stack frame for
  // each of them.
  for (int entry = 0; entry < kDirectorySectors * kSector / kEntry; ++entry) {
    file.Utf16(u"f").Zeros(62).U16(4).U8(entry == 0 ? 5 : 1).U8(1);
    file.U32(kNone).U32(kNone).U32(entry + 1).Zeros(36).U32(kEndOfChain).Zeros(8);
  }
  EXPECT_EQ(OpenBytes("deep.xls", AsChars(file.bytes())), Error::UnsupportedExcelVersion);
}

// The records of Pocket Excel have no lengths, so that damage ends reading; what came before stays.
// A cell that names a format that the file lacks gets the first, as in Excel's files.
TEST_F(ExcelFiles, OfPocketExcelKeepWhatComesBeforeDamage) {
  // The column and the cell are both percent, so that 0.5 below, and not 50%, proves that the cell
  // took the first format and not its column's.
  sheet().columns.SetRange(0, 0, {.width = 2000, .format = StyleWith(builtin_format::Percent)});
  sheet().SetCell(At("A1"), CellValue::Number(0.5), StyleWith(builtin_format::Percent));
  Put("A2", "last");
  Put("Sheet2!A1", "later");
  ASSERT_TRUE(SaveAs(PocketExcel));
  std::string file = sandbox.Read("book.pxl");
  // Gives the place of the two-byte field just before the bytes, as the format stands right before
  // a number and the length right before a text.
  const auto before = [&](std::string_view bytes) {
    const size_t at = file.find(AsChars(FromHex(bytes)));
    EXPECT_NE(at, file.npos);
    return at - sizeof(uint16_t);
  };
  file.replace(before("000000000000E03F"), 2, "\xFF\xFF");  // The format of A1.
  ASSERT_EQ(OpenBytes("format.pxl", file), Error::None);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Shown("A1"), "0.5");
  // Saved again, the cell has to name the first format, or the column's percent would come back.
  ASSERT_TRUE(Reopen(PocketExcel));
  EXPECT_EQ(Shown("A1"), "0.5");

  // A length of 32767 runs past the end of the file. A2 and the cells after it are lost, also the
  // one on Sheet2, while A1 was read before and the three sheets remain.
  file.replace(before("6C00610073007400"), 2, "\xFF\x7F");  // The length of "last".
  ASSERT_EQ(OpenBytes("damaged.pxl", file), Error::None);
  EXPECT_TRUE(WarnedOnce(Error::UnreadParts));
  EXPECT_EQ(Shown("A1") + "," + Shown("A2") + "," + Shown("Sheet2!A1"), "0.5,,");
  EXPECT_EQ(book().sheet_count(), 3);
}

TEST_F(ExcelFiles, OfPocketExcelSayWhyTheyDoNotOpen) {
  // The first three streams give the general read error, while a password, and a version other
  // than the 0E01 with which our own files begin, have errors of their own.
  const std::pair<const char*, Error> kCases[] = {
      {"42 E404", Error::FileRead},
      {"09 0E01 0500 FE", Error::FileRead},
      {"09 0E01 0500 85 00 02 4100", Error::FileRead},
      {"09 0E01 0500 2F", Error::PasswordProtected},
      {"09 0F00 0500", Error::UnsupportedPxlVersion},
  };
  for (const auto& [bytes, error] : kCases) {
    EXPECT_EQ(OpenBytes("a.pxl", AsChars(FromHex(bytes))), error) << bytes;
  }
}

}  // namespace
}  // namespace qalt
