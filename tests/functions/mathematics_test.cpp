// Numbers that cannot be worked out by hand come from mpmath at 60 digits.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "functions/function_test.h"
#include "functions/numerics/rounding.h"

namespace qalt {
namespace {

// Check multiplies the tolerance by the expected number, so 0 asks for equality to the last bit.
constexpr double kExactly = 0;

using MathematicsTest = FunctionTest;

// Halves go up and not away from zero, so -2.5 becomes -2 while -2.51 becomes -3.
TEST_F(MathematicsTest, RoundsTheDecimalAsItIsWritten) {
  // Many decimals are stored slightly off: 1.005 lies just below its written value and 1.1*3 just
  // above 3.3, yet the results must be 1.01 and 3.3. The number 4503599627370497 is 2^52 + 1,
  // where adding 0.5 before rounding down would already give the next integer.
  Check(
      {
          {"Round(2.5,0)", 3},
          {"Round(-2.5,0)", -2},
          {"Round(-2.51,0)", -3},
          {"Round(1250,-2)", 1300},
          {"Round(4.35,1)", 4.4},
          {"Round(-4.35,1)", -4.3},
          {"Round(1.005,2)", 1.01},
          {"Round(0.3,1)", 0.3},
          {"Round(0.145*100,0)", 15},
          {"Round(4503599627370497,0)", 4503599627370497.0},
          {"Round(1.5e-30,30)", 2e-30},
          {"Round(1.5,400)", 1.5},
          {"Round(1.5,-1e300)", 0},
          {"RoundUp(1.1,2)", 1.1},
          {"RoundUp(-1.21,1)", -1.3},
          {"RoundUp(1.1*3,1)", 3.3},
          {"RoundUp(2.00000000000001,0)", 2},
          {"RoundUp(2.00000000000001,1)", 2.1},
          {"RoundUp(1e-30,2)", 0.01},
          {"RoundUp(1000000000000001,-5)", 1000000000100000.0},
          {"RoundUp(1.21,1.9)", 1.3},
          {"RoundDown(-2.9,0)", -2},
          {"RoundDown(2.999999999999,0)", 3},
          {"RoundDown(0.29,2)", 0.29},
          {"Trunc(-2.7)", -2},
          {"Trunc(0.29,2)", 0.29},
          {"Trunc(1.2345,2)", 1.23},
          {"Trunc(123456789012345.98)", 123456789012345.0},
          {"Int(-2.5)", -3},
          {"Sign(-0.1)", -1},
      },
      kExactly);
  // A fraction of a digit is dropped toward zero.
  Check({{"Round(1,3.14159)", 1},
         {"Round(2.5,2.7)", 2.5},
         {"Round(2.55,1.9)", 2.6},
         {"Round(1250,-2.9)", 1300},
         {"Round(1,0.5)", 1},
         {"Trunc(1.2345,2.9)", 1.23},
         {"Trunc(-1.2,0.5)", -1},
         {"Trunc(-1.29,-0.5)", -1}},
        kExactly);
  // A negative zero equals 0 in a comparison of numbers, so the result is joined to a text to show
  // that no minus sign appears.
  Check({
      {"Round(-0.2,0)&''", "'0'"},
      {"RoundUp(1.21,'1')", "!!Val"},
  });
}

// In doubles 0.3 / 0.1 is just below 3, and plain rounding down would give 0.2. Mod takes the sign
// of the divisor: -7 - 3 * -3 = 2. Its result for 1 and 0.1 must be 0, although the remainder of
// the stored numbers is almost 0.1.
TEST_F(MathematicsTest, RoundsToMultiples) {
  Check(
      {
          {"Floor(2.5,1)", 2},
          {"Floor(-2.5,-1)", -2},
          {"Floor(0,1)", 0},
          {"Floor(0.3,0.1)", 0.3},
          {"Floor(0.39,0.1)", 0.3},
          {"Floor(1,1/3)", 1},
          {"Floor(5,0)", "!!Div0"},
          {"Floor(-5,1)", "!!Num"},
          {"Ceiling(2.5,1)", 3},
          {"Ceiling(-2.5,-1)", -3},
          {"Ceiling(2.1,0.3)", 2.1},
          {"Ceiling(0.1+0.2,0.1)", 0.3},
          {"Ceiling(1e-300,1e300)", 1e300},
          {"Ceiling(5,0)", 0},
          {"Ceiling(2.5,-1)", "!!Val"},
          {"Even(1.5)", 2},
          {"Even(-1)", -2},
          {"Even(2)", 2},
          {"Even(0)", 0},
          {"Odd(0)", 1},
          {"Odd(2)", 3},
          {"Odd(-1.5)", -3},
          {"Mod(-7,3)", 2},
          {"Mod(7,-3)", -2},
          {"Mod(1,0.1)", 0},
          {"Mod(0.3,0.1)", 0},
          {"Mod(1e17,3)", 1},
          {"Mod(1,0)", "!!Div0"},
          {"Mod(Date(2005,1,1)+0.5,1)&''=Time(12,0,0)&''", "true"},
      },
      kExactly);
}

// The step of 7 keeps the loop short while still passing through all endings of the cents, on both
// sides of zero.
TEST(RoundingTest, EveryAmountOfCentsStaysAndEveryHalfCentGoesUp) {
  for (int cents = -20000; cents < 20000; cents += 7) {
    const double amount = cents / 100.0;
    // An amount in whole cents is already a multiple, so each of the four functions must return
    // the very same double.
    ASSERT_EQ(RoundAwayFromZero(amount, 2), amount);
    ASSERT_EQ(RoundTowardZero(amount, 2), amount);
    ASSERT_EQ(FloorToMultiple(amount, 0.01), amount);
    ASSERT_EQ(CeilingToMultiple(amount, 0.01), amount);
    // The argument lies half a cent below the amount: for 104 cents it is 1.035, which goes up to
    // 1.04, and for -1 cent it is -0.015, which goes up to -0.01.
    ASSERT_EQ(RoundDecimal((cents * 10 - 5) / 1000.0, 2, Rounding::HalfUp), amount);
  }
}

// Atan2 takes x before y, so (-1,2) lies in the second quadrant. A y of -0 must give pi, not -pi.
// Squaring -1e300 on the way to Asinh would overflow.
TEST_F(MathematicsTest, ElementaryFunctions) {
  Check({
      {"Sin(1)", 0.8414709848078965},          {"Cos(1)", 0.5403023058681398},
      {"Tan(1)", 1.5574077246549023},          {"Asin(0.3)", 0.3046926540153975},
      {"Acos(0.3)", 1.2661036727794992},       {"Atan(0.3)", 0.2914567944778671},
      {"Atan2(-1,2)", 2.0344439357957027},     {"Atan2(-1,-0)", std::numbers::pi},
      {"Radians(30)", 0.5235987755982989},     {"Degrees(1)", 57.29577951308232},
      {"Sinh(1)", 1.1752011936438014},         {"Cosh(1)", 1.5430806348152437},
      {"Tanh(1)", 0.7615941559557649},         {"Asinh(-1e300)", -691.4686750787737},
      {"Acosh(1.0001)", 0.014142017775251545}, {"Atanh(0.999999)", 7.254328619247669},
      {"Sqrt(2)", 1.4142135623730951},         {"Exp(2)", 7.38905609893065},
      {"Ln(2)", 0.6931471805599453},           {"Log(5,3)", 1.464973520717927},
  });
  // Dividing natural logarithms gives 2.9999999999999996 for Log(1000) and misses 3 for Log(125,5)
  // as well, so whole results need more care than that. Pi() is expected with only 14 digits. Of
  // two errors, the first argument's is returned.
  Check(
      {
          {"Pi()", 3.1415926535898},
          {"Log(1000)", 3},
          {"Log(125,5)", 3},
          {"Log10(0.001)", -3},
          {"Power(2,10)", 1024},
          {"Acosh(1)", 0},
          {"Sqrt('16')", 4},
          {"Sqrt('x')", "!!Val"},
          {"Sqrt(-1)", "!!Num"},
          {"Ln(0)", "!!Num"},
          {"Log(8,0)", "!!Num"},
          {"Log(8,1)", "!!Num"},
          {"Power(0,0)", "!!Num"},
          {"Acosh(0.9)", "!!Num"},
          {"Atanh(1)", "!!Num"},
          {"Atan2(0,0)", "!!Div0"},
          {"Log(NA(),1/0)", "!!NA"},
      },
      kExactly);
}

// Combin(1e15,1e15-1) can only finish by choosing the 1 left out. For a fractional count of 2.5,
// three factors are multiplied, 5 * 4 * 3 = 60, and Combin divides them by 2! to give 30.
TEST_F(MathematicsTest, CountsAreWholeAndDoNotOverflowOnTheWay) {
  Check(
      {
          {"Fact(0)", 1},
          {"Fact(5.9)", 120},
          {"Fact(20)", 2432902008176640000.0},
          {"Fact(-1)", "!!Num"},
          {"Fact(171)", "!!Num"},
          {"Combin(10,3)", 120},
          {"Combin(200,2)", 19900},
          {"Combin(56,28)", 7648690600760440.0},
          {"Combin(1e15,1e15-1)", 1e15},
          {"Combin(5,2.5)", 30},
          {"Combin(2,5)", "!!Num"},
          {"Combin(1e15,1e14)", "!!Num"},
          {"Permut(5,2)", 20},
          {"Permut(1000,3)", 997002000},
          {"Permut(5,2.5)", 60},
          {"Permut(5,-1)", "!!Num"},
      },
      kExactly);
  // These lie just below the largest double, about 1.8e308, so an intermediate product must not
  // exceed the result by much. They are held to the default tolerance instead of equality.
  Check({{"Fact(170)", 7.257415615307999e+306}, {"Combin(1029,514)", 1.429820686498904e+308}});
}

TEST_F(MathematicsTest, RandFillsTheUnitInterval) {
  // The limits start at the wrong ends so that the first draw replaces both.
  double low = 1;
  double high = 0;
  for (int i = 0; i < 1000; ++i) {
    const double x = Evaluate("=Rand()")->number();
    low = std::min(low, x);
    high = std::max(high, x);
  }
  // The chance that 1000 even draws all miss the lowest twentieth is 0.95^1000, about 5e-23, so a
  // failure here points to the generator and not to bad luck. The value 1 itself must never
  // appear.
  EXPECT_TRUE(low >= 0 && low < 0.05) << low;
  EXPECT_TRUE(high > 0.95 && high < 1) << high;
}

}  // namespace
}  // namespace qalt
