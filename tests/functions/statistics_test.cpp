// Numbers that cannot be worked out by hand come from mpmath at 60 digits.
#include <cmath>

#include "functions/function_test.h"

namespace qalt {
namespace {

using StatisticsTest = FunctionTest;

// Text and logicals written as arguments turn into numbers: '4' and true give (4 + 1) / 2. Cells
// of those kinds and dates are passed over, so A1:C1 holds no number.
TEST_F(StatisticsTest, GathersTheNumbersOfItsArguments) {
  PutRows("A1", {{"=\"4\"", "TRUE", "=Date(2005,1,1)", "7", "=1/0"}});
  Check({
      {"Median('4',true)", 2.5},
      {"Median(A1:C1)", "!!Num"},
      {"Median(A1:D1,1)", 4},
      {"Median(A1:E1)", "!!Div0"},
      {"Median(1,Sqrt(-1),2)", "!!Num"},
      {"Large(5,1)", "!!Num"},
      {"Rank(1,'x')", "!!Num"},
      {"Small(D1:E1,1)", "!!Div0"},
  });
}

TEST_F(StatisticsTest, TakesUpTo7999Numbers) {
  for (int row = 0; row < 8000; ++row) sheet().SetCell({row, 0}, CellValue::Number(row + 1), 0);
  // The limit covers the arguments of a call together, and an excess gets the function's own
  // error: !!Num, !!NA or !!Div0.
  Check({
      {"Median(A1:A7999)", 4000},
      {"Median(A1:A7999,1)", "!!Num"},
      {"Large(A1:A8000,1)", "!!Num"},
      {"Slope(A2:A8000,A1:A7999)", 1},
      {"Slope(A1:A8000,A1:A8000)", "!!NA"},
      {"Ftest(A1:A8000,A1:A9)", "!!Div0"},
      {"Mirr(A1:A8000,0.1,0.1)", "!!Num"},
  });
}

TEST_F(StatisticsTest, Order) {
  PutRows("A1", {{"9", "1", "5", "5", "20"}, {"1", "2", "3", "4"}, {"1.1", "1.2"}});
  // Squares from 0 to 10000. In binary 0.29 * 100 falls just under 29 and would be cut to 0.28,
  // and 100 * 0.58 falls just under 58, though Trimmean has to drop 29 values at either end to
  // leave H30:H71.
  for (int row = 0; row < 101; ++row) sheet().SetCell({row, 7}, CellValue::Number(row * row), 0);
  // Mode settles ties for the largest value. Adding the two huge numbers of Median first would
  // overflow. Percentile goes 0.9 * 4 = 3.6 steps into 1, 5, 5, 9, 20 and gets 9 + 0.6 * 11.
  // Trimmean drops an even count: 5 * 0.39 = 1.95 drops none, 5 * 1 drops four.
  Check({
      {"Median(3,1,2)", 2},
      {"Median(4,1,3,2)", 2.5},
      {"Median(1e308,1.5e308)", 1.25e308},
      {"Mode(1,2,2,3,3)", 3},
      {"Mode(1,1,2,3)", 1},
      {"Mode(1,3,2)", 3},
      {"Rank(5,A1:E1)", 3},
      {"Rank(5,A1:E1,1)", 2},
      {"Rank(5,A1:E1,0.9)", 3},
      {"Rank(4,A1:E1)", 0},
      {"Rank(4,A1)", 1},
      {"Large(A1:E1,2)", 9},
      {"Small(A1:E1,1)", 1},
      {"Small(A1:E1,5.9)", 20},
      {"Large(A1:E1,6)", "!!Num"},
      {"Small(A1:E1,0.9)", "!!Num"},
      {"Percentile(A2:D2,0.5)", 2.5},
      {"Percentile(A1:E1,0.9)", 15.6},
      {"Percentile(A1:E1,1)", 20},
      {"Percentile(A2:D2,1.5)", "!!Num"},
      {"Percentrank(A2:D2,2)", 0.333},
      {"Percentrank(A2:D2,3,1)", 0.6},
      {"Percentrank(A2:D2,2.5)", 0.5},
      {"Percentrank(A3:B3,1.15)", 0.5},
      {"Percentrank(H1:H101,29^2,2)", 0.29},
      {"Percentrank(A2:D2,5)", "!!NA"},
      {"Percentrank(A2:D2,2,0)", "!!Num"},
      {"Percentrank(A1,9)", "!!Num"},
      {"Trimmean(A1:E1,0.4)", 19.0 / 3},
      {"Trimmean(A1:E1,0.39)", 8},
      {"Trimmean(A1:E1,1)", 5},
      {"Trimmean(A2:D2,1)", 0},
      {"Trimmean(H1:H100,0.58)=Average(H30:H71)", "true"},
  });
}

TEST_F(StatisticsTest, MomentsSurviveAnOffsetAndAnyScale) {
  // Less the offset these are 1, 2, 4, 9 and 11.5 with mean 5.5, and Devsq is 83. Squares of the
  // full values need more digits than a double has.
  PutRows("A1", {{"1000000000001", "1000000000002", "1000000000004", "1000000000009",
                  "1000000000011.5"}});
  // These squares overflow, as those of 1e-200 vanish, unless the deviations are scaled first.
  PutRows("A2", {{"1e200", "2e200", "4e200", "9e200"}});
  Check({
      {"Devsq(1,2,3)", 2},
      {"Avedev(1,2,3)", 2.0 / 3},
      {"Skew(1,2)", 0},
      {"Kurt(1,2,4)", 0},
      {"Skew(0.1,0.1,0.1)", 0},
      {"Kurt(0.7,0.7,0.7,0.7,0.7,0.7)", 0},
      {"Devsq(A1:E1)", 83.0},
      {"Avedev(A1:C1)", 1.1111111111111112},
      {"Skew(A1:E1)", 0.5355966903111397},
      {"Kurt(A1:E1)", -2.1609812744955725},
      {"Skew(A2:D2)", 1.3309377322476703},
      {"Kurt(A2:D2)", 1.4999999999999998},
      {"StdevA(A2:D2)", 3.5590260840104366e+200},
      {"StdevA(1e-200,3e-200)", std::sqrt(2) * 1e-200},
      {"StdevpA(1e200,1e-200)", 5e199},
  });
}

TEST_F(StatisticsTest, Regression) {
  PutRows("A1", {{"2", "3", "9", "1", "8"}});
  // Around the means, the products of the deviations add up to 16.6 and the squares of x to 24.8,
  // so Slope is 16.6 / 24.8 and Covar 16.6 / 5.
  PutRows("A2", {{"100000006", "100000005", "100000011", "100000007", "100000005"}});
  PutRows("A3",
          {{"0.1", "0.1", "0.1", "0.1", "0.1"}, {"1", "x", "2", "3"}, {"2", "4", "6", "=NA()"}});
  // The text in B4 drops out, so 1, 2, 3 meets 2, 4, 6. Fisher(1e-20) would be 0 if 1e-20 were
  // first added to 1.
  Check({
      {"Slope(A1:E1,A2:E2)", 0.6693548387096774},
      {"Intercept(A1:E1,A2:E2)", -66935483.82258064},
      {"Forecast(100000010,A1:E1,A2:E2)", 6.741935483870968},
      {"Steyx(A1:E1,A2:E2)", 3.74560674557182},
      {"Correl(A1:E1,A2:E2)", 0.4570107664486824},
      {"Pearson(A1:E1,A2:E2)", 0.4570107664486824},
      {"Rsq(A1:E1,A2:E2)", 0.20885884065001212},
      {"Covar(A1:E1,A2:E2)", 3.32},
      // Numbers pair up by their order.
      {"Slope(A5:C5,A4:D4)", 2},
      {"Intercept(A5:C5,A4:D4)", 0},
      {"Steyx(A5:C5,A4:D4)", 0},
      {"Steyx(A1:B1,A2:B2)", 0},
      // All x are equal.
      {"Slope(A1:E1,A3:E3)", 0},
      {"Intercept(A1:E1,A3:E3)", 4.6},
      {"Pearson(A1:E1,A3:E3)", 0},
      {"Correl(A1:E1,A3:E3)", "!!Num"},
      {"Forecast(1,A1:E1,A3:E3)", "!!Div0"},
      {"Slope(A1:D1,A2:E2)", "!!NA"},
      {"Slope(A1,1)", "!!NA"},
      {"Forecast(1,1,A1)", "!!Val"},
      {"Forecast(1,A1:D1,A2:E2)", "!!NA"},
      {"Fisher(1e-20)", 1e-20},
      {"Fisher(0.75)", 0.9729550745276566},
      {"Fisher(1)", "!!Num"},
      {"Fisherinv(0.5)", 0.46211715726000974},
      {"Fisherinv(400)", 1},
  });
}

TEST_F(StatisticsTest, Tests) {
  PutRows("A1", {{"6", "7", "9", "15", "21", "8"}, {"20", "28", "31", "38", "40", "0"}});
  PutRows("A3", {{"10", "10", "10", "12", "12", "12"}, {"1", "8.3"}});
  PutRows("A5", {{"10", "20"}, {"20", "10"}, {"15", "15"}, {"15", "15"}});
  // Chitest divides by the first range: four times 25 / 15 makes 20/3, and the zero in F2 gives
  // !!Div0. The tiny Ztest has to compute the upper tail directly, since 1 minus the lower one
  // would be 0.
  Check(
      {
          {"Ftest(A1:E1,A2:E2)", 0.6483178467861745},
          {"Ftest(A1:F1,A4:B4)", 0.8331100855143889},
          {"Ftest(A1:F1,A1:F1)", 1},
          {"Ftest(A1,A2:E2)", "!!Div0"},
          {"Ftest(A3:C3,A2:E2)", "!!Div0"},
          {"Chitest(A3:F3,A1:F1)", 0.04343389146824692},
          {"Chitest(A7:B8,A5:B6)", std::erfc(std::sqrt(10.0 / 3))},
          {"Chitest(A3:F3,A1:G1)", "!!NA"},
          {"Chitest(A2:F2,A1:F1)", "!!Div0"},
          {"Chitest(A1,A2)", "!!NA"},
          {"Ztest(A1:F1,9)", 0.20040708469146723},
          {"Ztest(A1:F1,1,1)", 8.37083992345894e-133},
          {"Ztest(5,1)", "!!NA"},
      },
      1e-12);
}

TEST_F(StatisticsTest, Prob) {
  // Row 2 adds up to just under 1 in binary, so the check of the sum needs slack. Row 4 adds up to
  // 1 with values outside 0 to 1.
  PutRows("A1", {{"1", "2", "3"}, {"0.7", "0.2", "0.1"}, {"0.2", "0.3", "0.4"}, {"1.5", "-0.5"}});
  Check({
      {"Prob(A1:C1,A2:C2,2)", 0.2},
      {"Prob(A1:C1,A2:C2,2,3)", 0.3},
      {"Prob(A1:C1,A2:C2,0,9)=1", "true"},
      {"Prob(A1:C1,A3:C3,2)", "!!Num"},
      {"Prob(A1:B1,A4:B4,2)", "!!Num"},
      {"Prob(A9:B9,A9:B9,2)", "!!Num"},
      {"Prob(A1:C1,A2:B2,2)", "!!NA"},
  });
}

TEST_F(StatisticsTest, VariantsThatCountTextsAndLogicals) {
  PutRows("A1", {{"4", "x", "TRUE", "=Date(2005,1,1)"}});
  // Text in a cell counts as 0 and TRUE as 1, while dates and blanks are left out: 4, 0, 1 average
  // 5/3. A text argument is 0 too, even '5'.
  Check({
      {"AverageA(A1:E1)", 5.0 / 3},
      {"AverageA(D1:F1)", "!!Div0"},
      {"AverageA(1,NA())", "!!NA"},
      {"MinA(4,true)", 1},
      {"MaxA(-2,'5')", 0},
      {"MaxA(A1:E1)", 4},
      {"MaxA(E1:F1)", 0},
      {"VarA(A1:E1)", 13.0 / 3},
      {"VarpA(A1:E1)", 26.0 / 9},
      {"StdevA(A1:E1)", std::sqrt(13.0 / 3)},
      {"StdevpA(A1:E1)", std::sqrt(26.0) / 3},
      {"VarA(1)", "!!Div0"},
      {"VarpA(1)", 0},
      {"VarA(100000001,100000002,100000003)", 1},
  });
}

}  // namespace
}  // namespace qalt
