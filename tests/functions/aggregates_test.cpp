/*
 * Puts typed cells on a sheet and checks what the summing, counting and averaging functions make
 * of them. Every test starts from the cells of the fixture's constructor and adds its own before
 * it calls Check, which recalculates and then evaluates the formulas one by one. Expected values
 * follow from which kinds of value a function uses, skips, converts or returns as an error. The
 * later tests turn to precision, references over several sheets, filtered rows and the pairing of
 * two arguments.
 */
#include "functions/function_test.h"

namespace qalt {
namespace {

class Aggregates : public FunctionTest {
 protected:
  // One value of each kind in A1:A5, numbers in B and C, texts in D.
  Aggregates() {
    // The apostrophe keeps A2 a text, and D2 is a formula whose result is an empty text, so
    // neither is a number or a blank cell. H1 stays blank.
    PutRows("A1", {{"5", "1", "4", "x"},
                   {"'5", "2", "-5", "=\"\""},
                   {"true", "3", "6", "y"},
                   {"1/1/2000"},
                   {"=1/0"}});
  }
};

// In a range, texts and logical values are skipped: Sum(A1:A3,B1:C3) is 5 + 6 + 5. Given directly,
// the text '3' is converted by Sum, but '9' is skipped by Average: (1 + 2 + 3 + 6) / 4 = 3.
TEST_F(Aggregates, TakeTheirOwnKindsOfValue) {
  Check({
      {"Count(A1:A9)", 1},
      {"Count(1,'2',true,NA(),Date(2000,1,1))", 1},
      {"CountA(A1:A9)", 5},
      {"CountA(NA(),'',H1)", 2},
      {"Sum(A1:A3,B1:C3)", 16},
      {"Sum('3',true)", 4},
      {"Sum('x')", "!!Val"},
      {"Product(D1:D3)", 0},
      {"Product('2',3,B1:B3)", 18},
      {"Average(B1:B3,'9',6)", 3},
      {"Average(D1:D3)", "!!Div0"},
      {"Max(C2)", -5},
      {"Max(H1:H9)", 0},
      {"Min(B1:C3,'-9')", -5},
      {"Var(B1:B3,A2:A4)", 1},
      {"VarP(B1:B3)", 2.0 / 3},
      {"Stdev(1,3,5)", 2},
      {"StdevP(1,5)", 2},
      {"Var(1)", "!!Div0"},
      {"VarP(1)", 0},
      {"Sumsq(A1:A4,'2')", 29},
      {"Harmean(B1:B3)", 18.0 / 11},
      {"Harmean(1,0)", "!!Num"},
      {"Geomean(2,'8')", 4},
      {"Geomean(C1:C3)", "!!Num"},
      {"Geomean(D1:D3)", 0},
      {"Abs(C2)", 5},
  });
}

// A text counts as 0 and true as 1, while the date in A4 is left out. A1:A4 thus gives 5, 0 and 1,
// with mean 2 and variance (9 + 4 + 1) / 2 = 7.
TEST_F(Aggregates, TheAVariantsCountTextsAndLogicalValuesButNoDates) {
  Check({
      {"AverageA(A1:A4)", 2},
      {"AverageA(H1:H9)", "!!Div0"},
      {"MinA(4,true)", 1},
      {"MaxA(C2,'x')", 0},
      {"MaxA(A1:A5)", "!!Div0"},
      {"VarA(A1:A4)", 7},
      {"VarA('x')", "!!Div0"},
      {"VarpA(100000001,100000003)", 1},
      {"StdevA('x',true,2)", 1},
      {"StdevpA(false,4)", 2},
  });
}

// A date read from a cell turns the sum into a date, but Date() given directly to Sum adds only
// its day number, 36526.
TEST_F(Aggregates, ADateThatTakesPartMakesTheResultADate) {
  Check({
      {"Sum(A4,2)", "1/3/00"},
      {"Sum(Date(2000,1,1),2)", 36528},
      {"Average(A4,Date(2000,1,3))", "1/2/00"},
      {"Max(A1:A4)", "1/1/00"},
      {"Abs(A4)", 36526},
  });
}

// In the first two formulas the error of the first argument is returned, as happens when arguments
// are read from last to first and each error replaces the one before.
TEST_F(Aggregates, TheErrorMetLastWins) {
  Check({
      {"Sum(A1:A5,NA())", "!!Div0"},
      {"Sum(NA(),A1:A5)", "!!NA"},
      {"Sum(1,NA())", "!!NA"},
      {"Average(D1,NA())", "!!NA"},
      {"Harmean(NA())", "!!NA"},
      {"Geomean('x')", "!!Val"},
  });
}

TEST_F(Aggregates, KeepTheirDigitsAndTheirRange) {
  // 50000 to the power 66 is about 1e310, the first power beyond the range of a double, and 0.1 to
  // the power 5000 falls to zero. A plain running product would fail on both columns.
  for (int row = 1; row <= 5000; ++row) {
    Put("F" + std::to_string(row), "50000");
    Put("G" + std::to_string(row), "0.1");
  }
  // The squares of numbers near 1e8 need more than the 53 bits of a double, so a difference of
  // such squares loses its last digits. Products must also survive either order of their factors.
  Check({
      {"Var(100000001,100000002,100000003)", 1},
      {"Subtotal(10,100000001,100000002,100000003)", 1},
      {"Stdev(1e200,3e200,5e200)", 2e200},
      {"Average(1e308,1e308)", 1e308},
      {"Geomean(F1:F66)", 50000},
      {"Geomean(F1:F5000)", 50000},
      {"Geomean(G1:G5000)", 0.1},
      {"Product(1e-300,1e300,1e300)", 1e300},
      {"Product(1e300,1e-300,1e-300)", 1e-300},
      {"Sum(G1:G5000)", 500},
      {"Sumx2my2(100000001,100000000)", 200000001},
  });
}

TEST_F(Aggregates, WalkEverySheetOfAReference) {
  Put("Sheet2!B1", "10");
  Put("Sheet3!B2", "20");
  Check({
      {"Sum(Sheet1:Sheet3!B1:B2)", 33},
      {"Countblank(Sheet1:Sheet3!B1:B2)", 2},
  });
}

// D2 holds an empty text and counts as blank, so only D1 and D3 are missing from 65536.
TEST_F(Aggregates, CountblankCountsEmptyTextsButNoErrors) {
  Check({
      {"Countblank(A1:A9)", 4},
      {"Countblank(D1:D65536)", 65534},
      {"Countblank('')", 1},
      {"Countblank('a')", 0},
      {"Countblank(NA())", 0},
  });
}

TEST_F(Aggregates, SubtotalSkipsSubtotalsAndFilteredRows) {
  // F5 is itself a subtotal, so its 6 must not be added again: the sum is 2 + 4 + 6 = 12, not 18.
  PutRows("F1", {{"head"}, {"2"}, {"100"}, {"4"}, {"=subtotal(9,F2:F4)"}, {"6"}});
  sheet().auto_filter.SetRange(Area("F1:F4"));
  // Row 3 lies inside the filter's range, so its 100 takes no part.
  sheet().SetRowHidden(At("F3").row, true);
  sheet().SetRowHidden(At("F6").row, true);  // Below the filter, so by hand.
  Check({
      {"Subtotal(1,F1:F6)", 4},
      {"Subtotal(2,F1:F6)", 3},
      {"Subtotal(3,F1:F6,'x',1)", 5},
      {"Subtotal(4,F1:F6,7)", 7},
      {"Subtotal(5,F1:F6)", 2},
      {"Subtotal(6,F1:F6)", 48},
      {"Subtotal(7,F1:F6)", 2},
      {"Subtotal(8,F1:F4)", 1},
      {"Subtotal('9',F1:F6)", 12},
      {"Subtotal(10,F1:F6)", 4},
      {"Subtotal(11.9,F1:F6)", 8.0 / 3},
      {"Subtotal(12,F1:F6)", "!!Val"},
      {"Subtotal(6,F1)", 0},
      {"Subtotal(7,F2)", "!!Div0"},
      {"Subtotal(2,A1:A5)", "!!Div0"},
  });
}

TEST_F(Aggregates, SumproductPairsByPlace) {
  // Row 7 also reaches columns B and C, which adds 20 * 30 = 600 to the 12 of the first three rows
  // when whole columns are multiplied.
  PutRows("A7", {{"10", "20", "30"}});
  Put("Sheet2!B1", "100");
  Put("Sheet3!B2", "=1/0");
  Check({
      // A reference over several sheets is read on its first sheet alone.
      {"Sumproduct(Sheet1:Sheet3!B1:B3,C1:C3)", 12},
      {"Sumproduct(C1:C3,Sheet2:Sheet3!B1:B3)", 400},
      {"Sumproduct(B1:B3,C1:C3)", 12},
      {"Sumproduct(B1:B3,A7:C7)", 140},
      {"Sumproduct(A7:C7,B1:B3)", 140},
      {"Sumproduct(A1:A4,B1:B4)", 5},
      {"Sumproduct(B2,'3')", 6},
      {"Sumproduct(B1:B65536,C1:C65536)", 612},
      {"Sumproduct(B1:B3,C1:C2)", "!!Num"},
      {"Sumproduct(B1:C2,2)", "!!Num"},
      {"Sumproduct(A1:A5,B1:B5)", 5},
      {"Sumproduct(B1:B5,A1:A5)", "!!Div0"},
  });
}

// Blank cells need no partner, so B1:B9 fits C1:C3: 9 + 49 + 9 = 67. A text or logical value keeps
// its place but its pair adds nothing, which leaves 25 + 1 = 26 for A1:A3 with B1:B3.
TEST_F(Aggregates, SumsOfSquaresPairByOrder) {
  Check({
      {"Sumxmy2(B1:B9,C1:C3)", 67},
      {"Sumx2my2(B1:B3,C1:C3)", -63},
      {"Sumx2py2(A1:A3,B1:B3)", 26},
      {"Sumxmy2(A1:A4,B1:B3)", "!!NA"},
      {"Sumxmy2(A3:A5,B1:B3)", "!!Div0"},
      {"Sumx2my2(A1:A5,'3')", 16},
      {"Sumx2my2(3,A1:A5)", -16},
      {"Sumxmy2(B1:B3,1)", "!!NA"},
  });
}

}  // namespace
}  // namespace qalt
