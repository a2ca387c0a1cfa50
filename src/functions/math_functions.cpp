// The worksheet functions of one or two numbers: rounding, powers, angles and counting.
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "engine/function_table.h"
#include "engine/operators.h"
#include "functions/families.h"
#include "functions/numeric.h"
#include "functions/numerics/combinatorics.h"
#include "functions/numerics/rounding.h"
#include "model/foundation/numbers.h"

namespace qalt {
namespace {

// A function of the standard library, without a check of its own. What is not finite turns into
// !!Num when a cell stores it.
template <double (*kFunction)(double)>
constexpr FunctionHandler kUnchecked = Numeric<kFunction>;

// ---- Powers and logarithms

NumberResult NaturalLogarithm(double x) {
  if (x <= 0) return ErrorValue::Num;
  return std::log(x);
}

NumberResult CommonLogarithm(double x) {
  if (x <= 0) return ErrorValue::Num;
  return std::log10(x);
}

NumberResult Logarithm(double x, std::optional<double> base) {
  if (base.value_or(10) == 10) return CommonLogarithm(x);
  if (!(x > 0 && *base > 0)) return ErrorValue::Num;
  const double quotient = std::log(x) / std::log(*base);
  // The two logarithms are rounded, and their quotient can miss the exponent of an exact power.
  const double whole = std::round(quotient);
  return std::pow(*base, whole) == x ? whole : quotient;
}

// ---- Angles

// Stored workbooks rely on these very digits.
double Pi() { return 3.1415926535898; }

double ToRadians(double degrees) { return degrees * (std::numbers::pi / 180); }

double ToDegrees(double radians) { return radians * (180 / std::numbers::pi); }

NumberResult AngleOfPoint(double x, double y) {
  if (x == 0 && y == 0) return ErrorValue::Div0;
  return std::atan2(y + 0.0, x);  // -0 would give -pi on the negative axis
}

NumberResult InverseCosh(double x) {
  if (x < 1) return ErrorValue::Num;
  return std::acosh(x);
}

NumberResult InverseTanh(double x) {
  if (!(std::abs(x) < 1)) return ErrorValue::Num;
  return std::atanh(x);
}

// ---- Rounding

// A fraction of a digit is dropped, toward zero, as by every rounding function.
double RoundHalfUp(double x, double digits) {
  return RoundDecimal(x, TruncateToInt(digits), Rounding::HalfUp);
}

double Truncate(double x, std::optional<double> digits) {
  return RoundDecimal(x, TruncateToInt(digits.value_or(0)), Rounding::TowardZero);
}

NumberResult Ceiling(double x, double significance) {
  if (SignOfNumber(x) * SignOfNumber(significance) < 0) return ErrorValue::Val;
  return CeilingToMultiple(x, significance);
}

NumberResult Floor(double x, double significance) {
  if (significance == 0) return ErrorValue::Div0;
  if (SignOfNumber(x) * SignOfNumber(significance) < 0) return ErrorValue::Num;
  return FloorToMultiple(x, significance);
}

void Mod(ValueStack& stack) {
  const bool divisor_is_date = stack.DerefTop().IsDateTime();
  const double divisor = stack.PopNumber();
  const bool is_date = stack.DerefTop().IsDateTime() || divisor_is_date;
  const double x = stack.PopNumber();
  if (divisor == 0) return PushResult(stack, ErrorValue::Div0);
  PushResult(stack, FloorModulo(x, divisor), is_date);
}

// ---- Counting and chance

NumberResult Fact(double x) {
  if (!(x >= 0)) return ErrorValue::Num;
  return Factorial(x);
}

template <double (*kCount)(double, double)>
NumberResult Choices(double n, double k) {
  if (!(k >= 0 && n >= k && std::isfinite(n))) return ErrorValue::Num;
  return kCount(n, k);
}

double RandomFraction() {
  static std::mt19937_64 generator{std::random_device()()};
  // As many bits as a double holds, so that nothing is rounded up to 1.
  constexpr int kBits = std::numeric_limits<double>::digits;
  return std::ldexp(generator() >> (std::mt19937_64::word_size - kBits), -kBits);
}

constexpr HandlerRow kRows[] = {
    {Function::Sqrt, kUnchecked<std::sqrt>},
    {Function::Exp, kUnchecked<std::exp>},
    {Function::Power, ApplyPowerOperator},
    {Function::Ln, Numeric<NaturalLogarithm>},
    {Function::Log10, Numeric<CommonLogarithm>},
    {Function::Log, Numeric<Logarithm>},

    {Function::Pi, Numeric<Pi>},
    {Function::Radians, Numeric<ToRadians>},
    {Function::Degrees, Numeric<ToDegrees>},
    {Function::Sin, kUnchecked<std::sin>},
    {Function::Cos, kUnchecked<std::cos>},
    {Function::Tan, kUnchecked<std::tan>},
    {Function::Asin, kUnchecked<std::asin>},
    {Function::Acos, kUnchecked<std::acos>},
    {Function::Atan, kUnchecked<std::atan>},
    {Function::Atan2, Numeric<AngleOfPoint>},
    {Function::Sinh, kUnchecked<std::sinh>},
    {Function::Cosh, kUnchecked<std::cosh>},
    {Function::Tanh, kUnchecked<std::tanh>},
    {Function::Asinh, kUnchecked<std::asinh>},
    {Function::Acosh, Numeric<InverseCosh>},
    {Function::Atanh, Numeric<InverseTanh>},

    {Function::Sign, Numeric<SignOfNumber>},
    {Function::Int, kUnchecked<std::floor>},
    {Function::Round, Numeric<RoundHalfUp>},
    {Function::RoundUp, Numeric<RoundAwayFromZero>},
    {Function::RoundDown, Numeric<RoundTowardZero>},
    {Function::Trunc, Numeric<Truncate>},
    {Function::Ceiling, Numeric<Ceiling>},
    {Function::Floor, Numeric<Floor>},
    {Function::Even, Numeric<RoundToEven>},
    {Function::Odd, Numeric<RoundToOdd>},
    {Function::Mod, Mod},

    {Function::Fact, Numeric<Fact>},
    {Function::Permut, Numeric<Choices<Permutations>>},
    {Function::Combin, Numeric<Choices<Combinations>>},
    {Function::Rand, Numeric<RandomFraction>},
};

}  // namespace

void InstallMathFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
