// Factorials and counts of choices. A result below 2^53 is exact, and one beyond the range of a
// double is infinite; nothing overflows on the way to a smaller one.
#pragma once

namespace qalt {

// Of the whole part of x; 0 for a negative x.
double Factorial(double x);

// Factorial(n) / Factorial(n - k), for 0 <= k <= n.
double Permutations(double n, double k);

// Factorial(n) / (Factorial(k) Factorial(n - k)), for 0 <= k <= n.
double Combinations(double n, double k);

}  // namespace qalt
