// The search for the interest rate at which an account balances.
#pragma once

#include <functional>
#include <optional>

namespace qalt {

using RateFunction = std::function<double(double rate)>;

// A rate above -1 at which `balance` is 0. `improve` takes one step of Newton's method. Where those
// steps do not settle from the guess, the result is the change of sign nearest to the guess.
// Nothing when no root is found.
std::optional<double> SolveRate(const RateFunction& balance, const RateFunction& improve,
                                double guess);

}  // namespace qalt
