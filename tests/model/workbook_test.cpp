/*
 * Checks the workbook as a whole: its sheets and their names, what is renumbered when one goes,
 * and the tables of formats and fonts that are referred to by index. When the target of an index
 * is deleted, its holders have to move on, turn into an error or fall back to a default. The last
 * tests cover the stored bytes of a cell format and the text form of a task.
 */
#include "support/workbook_test.h"

#include <gmock/gmock.h>

#include "engine/compile/compiler.h"
#include "engine/text/display_format.h"

namespace qalt {
namespace {

using testing::ElementsAre;
using namespace std::string_view_literals;

TEST_F(WorkbookTest, DefaultSheetNamesSkipThoseTaken) {
  // Names are compared without case, but a sheet may take its own name in another case.
  EXPECT_FALSE(book().RenameSheet(0, u"sheet2"));
  EXPECT_TRUE(book().RenameSheet(1, u"SHEET2"));
  EXPECT_TRUE(book().RenameSheet(0, u"sheet4"));
  book().DeleteSheet(2);
  // Sheet3 is not used again although it is free, and sheet4 is taken.
  EXPECT_EQ(Narrow(book().AddSheet()->name), "Sheet5");
  EXPECT_FALSE(book().RenameSheet(0, u""));
  EXPECT_EQ(Narrow(book().AddSheet(u"SHEET4")->name), "Sheet6");
  // A name that shows nothing is as good as none.
  std::string names;
  // The sv suffix keeps the two null characters, which a plain literal would lose.
  for (const std::u16string_view blank : {u" \t "sv, u"\0\0"sv, u"\u3000\u0085\r\n"sv}) {
    EXPECT_FALSE(book().RenameSheet(0, blank));
    names += Narrow(book().AddSheet(blank)->name) + ",";
  }
  EXPECT_EQ(names, "Sheet7,Sheet8,Sheet9,");
  EXPECT_EQ(Narrow(book().AddSheet(std::u16string(39, u' ') + u"x")->name), "Sheet10");
  EXPECT_EQ(Narrow(book().AddSheet(u" a:b[1] ")->name), " a:b[1] ");
}

TEST_F(WorkbookTest, OneSheetStaysVisible) {
  for (const int index : {0, 1, 2}) book().SetSheetHidden(index, true);
  // Sheets 0 and 1 are hidden by now, so the last visible one can be neither hidden nor deleted.
  book().DeleteSheet(2);
  EXPECT_EQ(book().sheet_count(), 3);
  EXPECT_EQ(book().VisibleSheetCount(), 1);
  EXPECT_EQ(sheet().index, 2);
}

TEST_F(WorkbookTest, ASheetBeyondTheReachOfReferencesIsRefused) {
  while (book().sheet_count() < 257) book().AddSheet();
  EXPECT_EQ(book().FindOrAddBookSheet(u"Sheet256", 0), 255);
  EXPECT_FALSE(book().FindOrAddBookSheet(u"Sheet257", 0));
}

TEST_F(WorkbookTest, DeletingASheetRenumbersEverythingThatNamesOne) {
  PutRows("Sheet3!A1", {{"7", "=Sheet3!A1+A1", "=Sheet2!A1", "=Sheet1:Sheet3!A1:B2"}});
  Put("Sheet2!A1", "=\"gone\"");
  book().names.Define(u"Seven", u"=Sheet3!$A$1");
  for (const int index : {1, 2}) {
    book().tasks.Add({.trigger = ReferenceArea::OnSheet(index, Area("A1"))});
  }

  // Sheet3 moves from index 2 to 1. References to it follow, the one to the deleted sheet turns
  // into !!Ref, and the run from Sheet1 to Sheet3 only loses a sheet in its middle.
  book().DeleteSheet(1);
  Recalculate();
  EXPECT_EQ(Shown("Sheet3!B1"), "14");
  EXPECT_EQ(Source("Sheet3!C1"), "=!!Ref");
  EXPECT_EQ(Source("Sheet3!D1"), "=Sheet1:Sheet3!A1:B2");
  EXPECT_EQ(EvaluateText("=Seven"), "7");
  EXPECT_FALSE(book().tasks[0].HasTrigger());
  EXPECT_EQ(book().tasks[1].trigger.first_sheet, 1);
}

TEST_F(WorkbookTest, OnlyAChangeOfTheModifiedFlagIsReported) {
  for (const bool modified : {true, true, false, false}) book().SetModified(modified);
  EXPECT_THAT(ui.modified_changes, ElementsAre(true, false));
}

TEST_F(WorkbookTest, CurrencyFormatsFollowTheLocale) {
  // Has to come before the new workbook, whose currency format follows the locale.
  UseLocale("de_DE");
  NewWorkbook();
  EXPECT_EQ(Narrow(FormatValueForDisplay(CellValue::Number(-1234.5), builtin_format::Currency)),
            "-1.234,50 €");
}

TEST_F(WorkbookTest, FormatsAreFoundByContentAlsoAfterOneIsDeleted) {
  NumberFormatTable& numbers = book().number_formats;
  const auto fixed = [](int decimals) {
    return NumberFormat::InitNumber(decimals, false, {}, {u"-"});
  };
  const auto style = [&](int decimals) {
    return book().cell_formats.FindOrAdd(
        CellFormat::WorkbookDefault().SetNumberFormat(numbers.FindOrAdd(fixed(decimals))));
  };
  const int three = style(3);
  const int four = style(4);
  // Two decimals without grouping match the built-in format, so it is found and not added.
  EXPECT_EQ(numbers.FindOrAdd(fixed(2)), builtin_format::Fixed);
  EXPECT_FALSE(book().DeleteNumberFormat(builtin_format::Fixed));

  EXPECT_TRUE(book().DeleteNumberFormat(*numbers.Find(fixed(3))));
  // A cell format that used the deleted one falls back to General, and the style with four
  // decimals keeps its index.
  EXPECT_EQ(book().cell_formats[three].number_format(), builtin_format::General);
  EXPECT_EQ(style(4), four);
  EXPECT_EQ(book().cell_formats.Find(CellFormat::WorkbookDefault()), 0);
  // Fonts 3 and 4 are equal, and the search returns the lower index.
  EXPECT_EQ(book().fonts.FindOrAdd(book().fonts[4]), 3);
}

TEST(CellFormat, HasTheBytesThatFilesStore) {
  EXPECT_THAT(CellFormat::WorkbookDefault().bytes,
              ElementsAre(0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0xC0, 0x20, 0, 0));
  CellFormat format = CellFormat::InitDefault();
  EXPECT_THAT(format.bytes,
              ElementsAre(0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0x20, 0, 9, 0, 0, 0));

  format.SetBorderStyle(Edge::Bottom, 5).SetBorderColor(Edge::Bottom, 10).SetRotation(kRotatedUp);
  format.SetBorderStyle(Edge::Right, 2).SetBorderColor(Edge::Right, 3).SetFont(7);
  EXPECT_THAT(format.ToLegacyXf().bytes,
              ElementsAre(0x80, 0, 0, 0, 7, 0, 1, 0, 9, 0, 0x41, 0x15, 0x80, 1, 0x20, 2));
  // The legacy form has 16 bytes instead of 20, yet what was set above survives the way there and
  // back.
  EXPECT_TRUE(CellFormat::FromLegacyXf(format.ToLegacyXf()).Equals(format));
}

TEST(CellTask, SplitsIntoItsParts) {
  // The source holds text that looks like an icon mark and must not be taken for one.
  const std::u16string task = FormatCellTaskText(u"Go", u"MsgBox(\"#Icon:3\")", TaskIcon::None);
  EXPECT_EQ(Narrow(ExtractCellTaskText(task)), "Go");
  EXPECT_EQ(Narrow(ExtractCellTaskSource(task)), "MsgBox(\"#Icon:3\")");
  EXPECT_EQ(GetTaskIconNumber(task), TaskIcon::None);
  EXPECT_EQ(GetTaskIconNumber(FormatCellTaskText(u"", u"", TaskIcon::Web)), TaskIcon::Web);
}

}  // namespace
}  // namespace qalt
