// Rounding that takes a number as the decimal that it is written as: 4.35 lies halfway between 4.3
// and 4.4 although its double does not. Every result is the double nearest to its decimal. Noise
// beyond the 15th digit, as in 0.1 + 0.2, does not carry a number across a step. Infinities and
// NaN pass through.
#pragma once

namespace qalt {

enum class Rounding {
  HalfUp,            // to the nearest; a half goes toward plus infinity
  HalfAwayFromZero,  // to the nearest; a half goes away from zero
  TowardZero,
  AwayFromZero,
};

// `x` with `digits` decimals; a negative count rounds to tens, hundreds and so on.
double RoundDecimal(double x, int digits, Rounding rounding);

// As RoundDecimal, but to 0 digits a number within 1e-11 of a whole number counts as that number.
double RoundAwayFromZero(double x, int digits);
double RoundTowardZero(double x, int digits);

// The nearest even or odd whole number that is no nearer to zero than `x`.
double RoundToEven(double x);
double RoundToOdd(double x);

// floor(x / step) * step and ceil(x / step) * step; 0 when `step` is 0.
double FloorToMultiple(double x, double step);
double CeilingToMultiple(double x, double step);

// x - floor(x / divisor) * divisor, which has the sign of the divisor.
double FloorModulo(double x, double divisor);

// a - b without the noise that cancellation exposes: 1.15 - 1.1 is 0.05.
double DecimalDifference(double a, double b);

}  // namespace qalt
