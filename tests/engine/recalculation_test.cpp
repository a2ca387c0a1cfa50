/*
 * Checks that a recalculation works cells out in an order in which each formula reads fresh
 * results, however it refers to the others. Cells are often entered with the reader before the
 * cell it reads, so a plain pass in order of entry would show stale values. Circles have no such
 * order and advance by one pass per recalculation.
 */
#include "functions/worksheet_functions.h"
#include "model/recalc_list.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using RecalculationTest = WorkbookTest;

TEST_F(RecalculationTest, OnePassFollowsEveryKindOfReference) {
  book().names.Define(u"Inner", u"=Sheet1!$A$3");
  book().names.Define(u"Outer", u"=Inner+1");
  Put("A1", "=A2+1");
  Put("A2", "=Outer");
  Put("A3", "=Sheet2!A1+1");
  Put("Sheet2!A1", "=B65536:B1+1");
  Put("Sheet2!B1", "=1");
  Recalculate();
  // Sheet2!B1 is 1, Sheet2!A1 becomes 2, A3 and so Inner 3, Outer and A2 4, and A1 5.
  EXPECT_EQ(Shown("A1"), "5");
}

TEST_F(RecalculationTest, RedefiningANameOrMovingAFormulaReorders) {
  book().names.Define(u"Input", u"=0");
  PutRows("A1", {{"=Input", "=C1", "1"}, {"", "=A2", "=C1*100"}});
  Recalculate();

  book().names.Define(u"Input", u"=$B$1");
  Put("C1", "2");
  Recalculate();
  EXPECT_EQ(Shown("A1"), "2");

  // The formula moves from C2 to A2, which B2 reads, so B2 now has to come after it.
  sheet().StoreCell(At("A2"), sheet().GetCell(At("C2")));
  sheet().StoreCell(At("C2"), {});
  Put("C1", "3");
  Recalculate();
  EXPECT_EQ(Shown("B2"), "300");
}

TEST_F(RecalculationTest, AFormulaThatNamesItsOwnCellStillFollowsTheOthers) {
  PutRows("A1", {{"=B1+A1", "=5"}});
  Recalculate();
  EXPECT_EQ(Shown("A1"), "5");
}

TEST_F(RecalculationTest, ComputedReferencesReadFreshResults) {
  InstallWorksheetFunctions();
  PutRows("A1", {{"=B1+C1", "=Indirect(\"A2\")", "=Offset(C2,0,-1)"}, {"=1", "=A2*10"}});
  Recalculate();
  // B1 reads 1 from A2, and C1 reads 10 from B2, one column left of C2.
  EXPECT_EQ(Shown("A1"), "11");
}

TEST_F(RecalculationTest, ChainsOfComputedReferencesSettleInOneRecalculation) {
  InstallWorksheetFunctions();
  PutRows("A1", {{"=Indirect(\"A2\")", "=Offset(B1,1,0)", "", "=Indirect(\"D1\")+1",
                  "=Indirect(\"F1\")+1", "=E1+1"},
                 {"=Indirect(\"A3\")", "=Offset(B2,1,0)"},
                 {"=C1", "=C1*2"}});
  Recalculate();
  EXPECT_EQ(Shown("D1") + Shown("E1"), "11");
  for (const std::string number : {"1", "2"}) {
    Put("C1", number);
    Recalculate();
    EXPECT_EQ(Shown("A1") + Shown("B1"), number + std::to_string(2 * std::stoi(number)));
  }
  // Reading through Indirect can make a circle like any other, with one pass each time.
  EXPECT_EQ(Shown("D1") + Shown("E1"), "35");
}

TEST_F(RecalculationTest, AComputedReferenceThatTurnsElsewhereReadsAFreshResult) {
  InstallWorksheetFunctions();
  PutRows("A1", {{"=Indirect(B1)", "A2"}, {"=Indirect(\"C1\")+10"}, {"=Indirect(\"C1\")+20"}});
  Recalculate();
  PutRows("B1", {{"A3", "5"}});
  Recalculate();
  // B1 now points at A3, which must first take in the new C1: 5+20.
  EXPECT_EQ(Shown("A1"), "25");
}

TEST_F(RecalculationTest, CircularReferencesGetOnePass) {
  book().names.Define(u"Self", u"=1");
  book().names.Define(u"Self", u"=Self");
  PutRows("A1", {{"=A1+1", "=C1+1", "=B1+1", "=Self"}});
  Recalculate();
  Recalculate();
  // After two passes A1 is 2. B1 and C1 feed each other: 1 and 2 first, then 3 and 4.
  EXPECT_EQ(Shown("A1") + Shown("B1") + Shown("C1"), "234");
}

TEST_F(RecalculationTest, ALongChainEnteredBackwardsNeedsNoRecursion) {
  constexpr int kLength = 60000;
  Put("A1", "=A2+1");
  // Every copy refers to the cell below it, so the first cell depends on all the others. The last
  // one reads an empty cell and gives 1.
  for (int row = 1; row < kLength; ++row) sheet().SetCell({row, 0}, sheet().GetCell({}).value, 0);
  Recalculate();
  EXPECT_EQ(Value("A1").number(), kLength);
}

TEST_F(RecalculationTest, APendingErrorSurvives) {
  Put("A1", "=\"x\"+1");
  ErrorStatus::Set(Error::FileOpen);
  Recalculate();
  EXPECT_EQ(ErrorStatus::Clear(), Error::FileOpen);
}

}  // namespace
}  // namespace qalt
