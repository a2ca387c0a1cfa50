/*
 * Checks formulas that refer to cells of another workbook's file: the values they give, where the
 * file is looked for, what an absent, damaged, protected or newer file yields, and which books
 * stay in the list. The tests that read real files share one path: a workbook is saved into the
 * sandbox, NewWorkbook() replaces it, and formulas in the new one read the saved file. After
 * NewWorkbook(), file_name is set to own.qx, which gives references without a directory a place to
 * start from. An unreadable file gives the value !!NA; ErrorStatus stays clear for a protected or
 * cut file and is raised for a newer one.
 */
#include <filesystem>

#include "engine/compile/compiler.h"
#include "files/file_test.h"
#include "functions/worksheet_functions.h"
#include "model/foundation/text.h"
#include "model/grid/range_iterator.h"

namespace qalt {
namespace {

class OtherWorkbook : public FileTest,
                      public testing::WithParamInterface<std::pair<FileType, std::string>> {
 protected:
  OtherWorkbook() { InstallWorksheetFunctions(); }

  // Leaves the file saved and an empty workbook open. Sheet2 gets a number, a text, a logical
  // value, an error and a formula's text in row 1, and 2.5 in A2. The 100 in Sheet3!A3 would show
  // if a read of Sheet2 took the wrong sheet.
  void SaveOther(const std::string& folder, const std::string& first_cell) {
    NewWorkbook();
    PutRows("Sheet2!A1", {{first_cell, "text ä", "true", "=1/0", R"(=B1&"!")"}, {"2.5"}});
    Put("Sheet3!A3", "100");
    Recalculate();
    // The type comes from the parameter and not from the name, as Save() takes it: both Excel
    // parameters are called other.xls, so the extension can't tell them apart.
    book().file_type = GetParam().first;
    ASSERT_TRUE(book().SaveToFile(sandbox.Path(folder + name)));
    NewWorkbook();
    book().file_name = sandbox.Path("own.qx");
  }
  // The quotes enclose directory, book and sheet, and the cell follows them: "sub\\" and
  // "Sheet2!A1" become ='sub\[other.qx]Sheet2'!A1. The last substr() keeps the exclamation mark,
  // so the argument must contain one.
  std::string Read(const std::string& directory, const std::string& sheet_and_cell) const {
    const size_t mark = sheet_and_cell.find('!');
    return EvaluateText("='" + directory + "[" + name + "]" + sheet_and_cell.substr(0, mark) + "'" +
                        sheet_and_cell.substr(mark));
  }

  const std::string name = GetParam().second;
};

TEST_P(OtherWorkbook, GivesEveryKindOfValueFromOneOpening) {
  SaveOther("", "1");
  EXPECT_EQ(Read("", "sheet2!A1"), "1");
  // With the file gone, the reads below can be answered only from what the first one loaded, so
  // that one must have kept more than the cell it asked for.
  std::filesystem::remove(sandbox.HostPath(name));
  const std::pair<const char*, const char*> kCases[] = {
      {"B1", "text ä"}, {"C1", "true"}, {"D1", "!!Div0"}, {"E1", "text ä!"}};
  for (const auto& [cell, text] : kCases) EXPECT_EQ(Read("", std::string("Sheet2!") + cell), text);
  // Book 1 is the first other workbook, and sheet 0 the one first referred to, here Sheet2. Its A3
  // is empty.
  EXPECT_TRUE(book().GetBookCellValue(1, 0, At("A3")).IsEmpty());
  EXPECT_EQ(EvaluateText("=Sum([" + name + "]Sheet2!A1:A65536)"), "3.5");
}

TEST_P(OtherWorkbook, IsLookedForInTheDirectoryOfTheReference) {
  SaveOther("", "1");
  // Both files have the same name, so the value of A1 tells which was read: 1 beside own.qx, 2 in
  // sub.
  SaveOther("sub/", "2");
  EXPECT_EQ(Read("sub\\", "Sheet2!A1"), "2");
  EXPECT_EQ(Read("\\My Documents\\sub\\", "Sheet2!A1"), "2");
  EXPECT_EQ(Read(sandbox.HostPath("sub/"), "Sheet2!A1"), "2");
  EXPECT_EQ(Read("nowhere\\", "Sheet2!A1"), "!!NA");
  EXPECT_EQ(Read("", "Sheet9!A1"), "!!NA");
  EXPECT_FALSE(ErrorStatus::IsPending());
}

TEST_P(OtherWorkbook, IsFoundByTheRecalculationOnOpening) {
  SaveOther("", "1");
  // Rand() gives the cell a reason to be computed again on opening, and the factor 0 keeps it out
  // of the sum, so the result stays 2.5.
  Put("A1", "=[" + name + "]Sheet2!A2+0*Rand()");
  ASSERT_TRUE(Save("own.qx") && Open("own.qx"));
  EXPECT_EQ(Shown("A1"), "2.5");
}

TEST_P(OtherWorkbook, IsNotAvailableWhenProtectedOrDamaged) {
  SaveOther("", "1");
  std::string file = sandbox.Read(name);
  // The cut copy comes from bytes read before the file is protected, so it fails for its missing
  // half and not for a password.
  sandbox.Write("cut" + name, file.substr(0, file.size() / 2));
  if (GetParam().first == FileType::Native) {
    // SaveOther() left an empty workbook open. Saving that under the same name replaces the file
    // by one with a password; the check is computed from the password, so it is set second.
    book().password = u"secret";
    book().password_check = HashWideString(book().password);
    ASSERT_TRUE(Save(name));
    book().UnlockDocumentFile();
  } else {
    // Turns the CODEPAGE record into a FILEPASS.
    file[file.find(std::string("\x42\0\2\0", 4))] = 0x2F;
    // Only the record's type has changed and not its length, so the records after it still begin
    // where they did.
    sandbox.Write(name, file);
  }
  EXPECT_EQ(Read("", "Sheet2!A1"), "!!NA");
  EXPECT_EQ(EvaluateText("=[cut" + name + "]Sheet2!A1"), "!!NA");
  EXPECT_FALSE(ErrorStatus::IsPending());
}

TEST_P(OtherWorkbook, ASpanCoversTheSheetsInTheFilesOwnOrder) {
  NewWorkbook();
  PutRows("Sheet1!A1", {{"1"}});
  PutRows("Sheet2!A1", {{"10"}});
  PutRows("Sheet3!A1", {{"100"}});
  book().file_type = GetParam().first;
  ASSERT_TRUE(book().SaveToFile(sandbox.Path(name)));
  NewWorkbook();
  book().file_name = sandbox.Path("own.qx");

  const std::string other = "[" + name + "]";
  // Sheet3 is mentioned before Sheet1, so the order in which formulas name the sheets differs from
  // their order in the file. Sheet2 lies inside a span that names only its ends.
  const std::string formulas[] = {"=" + other + "Sheet3!A1",
                                  "=Sum(" + other + "Sheet1:Sheet3!A1)",
                                  "=Sum(" + other + "Sheet2:Sheet3!A1)",
                                  "=Sum(" + other + "Sheet3:Sheet2!A1)",
                                  "=Countblank(" + other + "Sheet1:Sheet3!B1:B2)",
                                  "=Sum(" + other + "Sheet1:Sheet9!A1)"};
  for (int row = 0; row < std::ssize(formulas); ++row) {
    Put("A" + std::to_string(row + 1), formulas[row]);
  }
  Recalculate();
  // The spans give 1+10+100=111 and, in either direction, 10+100=110. B1:B2 is blank on three
  // sheets, which makes 6, and a span with an unknown end gives !!NA.
  const char* const shown[] = {"100", "111", "110", "110", "6", "!!NA"};
  for (int row = 0; row < std::ssize(formulas); ++row) {
    const std::string cell = "A" + std::to_string(row + 1);
    EXPECT_EQ(Shown(cell), shown[row]) << formulas[row];
    EXPECT_EQ(Source(cell), formulas[row]);
  }
}

// Cells on every side of the area, on two sheets, and none on a third.
TEST_P(OtherWorkbook, AnAreaTakesItsOwnCellsAlone) {
  NewWorkbook();
  PutRows("Sheet1!A1", {{"1", "2", "3", "4", "5"}, {"6", "", "", "", "7"}, {"8", "9"}});
  PutRows("Sheet1!C5", {{"10", "", "", "11"}});
  PutRows("Sheet3!B2", {{"100", "", "200"}});
  book().file_type = GetParam().first;
  ASSERT_TRUE(book().SaveToFile(sandbox.Path(name)));
  NewWorkbook();
  book().file_name = sandbox.Path("own.qx");

  const std::string other = "[" + name + "]";
  // The 18 is 2+3+4 from row 1 and 9 from B3; the 23 is E1, E2 and F5, 5+7+11. Across the sheets,
  // 9+100+200 makes 309, and 3 sheets of 6 cells less those 3 leave 15 blanks. Sumproduct is
  // 1*6+5*7=41, as the empty cells of row 2 add nothing.
  const std::pair<std::string, std::string> kCases[] = {
      {"Sum(" + other + "Sheet1!B1:D4)", "18"},
      {"CountA(" + other + "Sheet1!B2:D4)", "1"},
      {"Sum(" + other + "Sheet1!E1:IV65536)", "23"},
      {"Sum(" + other + "Sheet1:Sheet3!B2:D3)", "309"},
      {"Countblank(" + other + "Sheet1:Sheet3!B2:D3)", "15"},
      {"Sumproduct(" + other + "Sheet1!A1:E1," + other + "Sheet1!A2:E2)", "41"},
      {"Sum(" + other + "Sheet2!A1:IV65536)", "0"},
  };
  for (const auto& [formula, result] : kCases)
    EXPECT_EQ(EvaluateText("=" + formula), result) << formula;
}

TEST_P(OtherWorkbook, GivesATextNoLongerThanACellHolds) {
  SaveOther("", "1");
  NewWorkbook();
  sheet(1).SetCell(At("A1"), OwnedValue::Text(std::u16string(5000, u'x')), kNoFormat);
  Put("Sheet2!B1", R"(=Rept("y",999)&Rept("y",999)&Rept("y",999))");
  Recalculate();
  ASSERT_TRUE(Save(name));
  NewWorkbook();
  book().file_name = sandbox.Path("own.qx");
  // The letters are ASCII, so the size in bytes is the number of characters: 5000 were put in the
  // cell and 2048 come back. B1 below gives all of its 3*999.
  EXPECT_EQ(Read("", "Sheet2!A1").size(), 2048);
  // A formula's result is no cell's text, and may be longer.
  EXPECT_EQ(Read("", "Sheet2!B1").size(), 2997);
}

INSTANTIATE_TEST_SUITE_P(Files, OtherWorkbook,
                         testing::Values(std::pair(FileType::Native, "other.qx"),
                                         std::pair(FileType::Excel97, "other.xls"),
                                         std::pair(FileType::Excel95, "other.xls")));

class UnreadableWorkbook : public FileTest {
 protected:
  UnreadableWorkbook() { InstallWorksheetFunctions(); }
};

// Each of its positions holds !!NA, and one visit stands for all of them.
TEST_F(UnreadableWorkbook, IsWalkedAtTheCostOfOneCell) {
  constexpr int64_t kPositions = int64_t{kRowCount} * kColumnCount;
  // An error is a value, so CountA counts it at each position, while Count and Countblank find
  // nothing. B2:C3 on two sheets and the argument 1 give 2*4+1=9.
  const std::pair<std::string, std::string> kCases[] = {
      {"CountA([gone.qx]Sheet1!A1:IV65536)", std::to_string(kPositions)},
      {"CountA([gone.qx]Sheet1:Sheet2!B2:C3,1)", "9"},
      {"Count([gone.qx]Sheet1!A1:IV65536)", "0"},
      {"Countblank([gone.qx]Sheet1!A1:IV65536)", "0"},
      {"Sum([gone.qx]Sheet1!A1:IV65536)", "!!NA"},
      {"Average([gone.qx]Sheet1!A2:A3)", "!!NA"},
      {"Sumproduct([gone.qx]Sheet1!A1:IV65536)", "!!NA"},
  };
  for (const auto& [formula, result] : kCases) {
    EXPECT_EQ(EvaluateText("=" + formula), result) << formula;
  }
  const std::optional<ReferenceArea> area =
      ParseReferenceText(u"[gone.qx]Sheet1:Sheet2!A1:IV65536");
  ASSERT_TRUE(area);
  auto cells = RangeIterator::InitFromArea3D(*area);
  // One visit is due for each of the two sheets. The bound lets the count reach 3 and then stops,
  // so a walk cell by cell fails here without going through both sheets.
  int visits = 0;
  while (visits <= 2 && cells.NextCell()) ++visits;
  EXPECT_EQ(visits, 2);
}

using NewerOtherWorkbook = FileTest;

TEST_F(NewerOtherWorkbook, IsToldOfOnceAfterTheRecalculation) {
  Put("Sheet2!A1", "1");
  ASSERT_TRUE(Save("newer.qx"));
  std::string file = sandbox.Read("newer.qx");
  file[6] = file[8] = 4;  // The header's second and third words.
  sandbox.Write("newer.qx", file);
  NewWorkbook();
  book().file_name = sandbox.Path("own.qx");
  Put("A1", "=[newer.qx]Sheet2!A1");
  Put("A2", "=[newer.qx]Sheet3!A1");
  Recalculate();
  // Clear() hands over the error and empties the status, so the check after the second
  // Recalculate() shows that the refusal isn't raised again.
  EXPECT_EQ(ErrorStatus::Clear(), Error::NewerVersionRefused);
  EXPECT_EQ(Shown("A1") + Shown("A2"), "!!NA!!NA");
  Recalculate();
  EXPECT_FALSE(ErrorStatus::IsPending());
  // Read outside a recalculation, as a list or a task reads, it is told of at once.
  ExternalBook& newer = *book().external_books[1];
  const std::optional<int> unread = newer.AddSheet(u"Sheet4");
  ASSERT_TRUE(unread);
  EXPECT_EQ(newer.sheets[*unread]->GetCellValue({.row = 0, .column = 0}).error(), ErrorValue::NA);
  EXPECT_EQ(ErrorStatus::Clear(), Error::NewerVersionRefused);
}

using BookList = FileTest;

TEST_F(BookList, SavesOnlyTheBooksThatSomethingRefersTo) {
  Put("A1", "=[cleared.qx]Sheet1!A1");
  Put("A1", "");
  // The trailing plus makes parsing fail after failed.qx has been named, and no cell receives the
  // formula.
  EXPECT_FALSE(CellValue::ParseInput(u"=[failed.qx]Sheet1!A1+", sheet().OriginOf(At("A2"))));
  ErrorStatus::Clear();
  Put("A2", "=[kept.qx]Sheet1!A1+Sheet2!A1");
  book().names.Define(u"Named", u"=[named.qx]Sheet3!A1");
  ASSERT_TRUE(Save("own.qx") && Open("own.qx"));
  const ExternalBookList& books = book().external_books;
  // Place 0 is neither of these books, so two kept ones make a size of 3 and begin at 1.
  ASSERT_EQ(books.size(), 3);
  EXPECT_EQ(books[1]->file_name + books[2]->file_name, u"kept.qxnamed.qx");
  EXPECT_EQ(Source("A2"), "=[kept.qx]Sheet1!A1+Sheet2!A1");
  EXPECT_EQ(Narrow(book().names.GetFormulaText(0)), "=[named.qx]Sheet3!A1");
}

// A file keeps a name of another workbook or of its sheet up to a NUL, which another program's
// file may hold; the workbook keeps it so too, so that what it shows is what it saves.
TEST_F(BookList, KeepsANameUpToANulAsItsFileDoes) {
  using namespace std::string_view_literals;
  Put("A1", "=[kept.qx]Sheet1!A1");
  // The sv suffix takes the length of the whole literal; a plain pointer would end at the NUL, and
  // the name would arrive already cut.
  ExternalBook* kept = book().FindOrAddBook(u"", u"kept.qx\0tail"sv, /*search=*/true);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->index, 1);
  EXPECT_EQ(book().FindOrAddBookSheet(u"Sheet1\0tail"sv, kept->index), 0);
  const std::optional<int> added = book().FindOrAddBookSheet(u"Sheet2\0tail"sv, kept->index);
  ASSERT_TRUE(added);
  EXPECT_EQ(kept->sheets[*added]->name, u"Sheet2");
  ASSERT_TRUE(Save("own.qx") && Open("own.qx"));
  EXPECT_EQ(Source("A1"), "=[kept.qx]Sheet1!A1");
}

TEST_F(BookList, KeepsAWebAddressAsItWasTyped) {
  const std::string formula = "=[http://host/dir/book.xls]Sheet1!$A$2";
  for (const char* file : {"own.qx", "own.xls"}) {
    NewWorkbook();
    Put("A1", formula);
    ASSERT_TRUE(Save(file) && Open(file)) << file;
    EXPECT_EQ(Source("A1"), formula) << file;
  }
}

TEST_F(BookList, GivesTheSlotOfABookThatNothingRefersToANewOne) {
  Put("B1", "=[first.qx]Sheet1!A1");
  // Each turn overwrites A1, so the book named before loses its only reference, while B1 holds on
  // to first.qx throughout.
  for (int count = 0; count < 300; ++count) {
    Put("A1", "=[book" + std::to_string(count) + ".qx]Sheet1!A1");
    Recalculate();
  }
  // Two new books in one formula, when every place is taken.
  Put("C1", "=[x.qx]Sheet1!A1+[y.qx]Sheet1!A1");
  EXPECT_EQ(Source("A1"), "=[book299.qx]Sheet1!A1");
  EXPECT_EQ(Source("B1"), "=[first.qx]Sheet1!A1");
  // Here x.qx and y.qx must have got different places, although no cell held the formula yet while
  // it was being parsed.
  EXPECT_EQ(Source("C1"), "=[x.qx]Sheet1!A1+[y.qx]Sheet1!A1");
  EXPECT_EQ(Shown("A1") + Shown("B1"), "!!NA!!NA");
}

}  // namespace
}  // namespace qalt
