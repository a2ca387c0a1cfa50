// The arithmetic of money over time. Money received is positive and money paid is negative. A
// quantity that does not exist, such as the payment of a loan without periods, is not finite.
#pragma once

#include <optional>
#include <span>

#include "functions/numerics/moments.h"

namespace qalt {

// ---- Annuities: equal payments, at the end of each period or `in_advance` at its start, that lead
// from a present value to a future value.

double TvmFutureValue(double rate, double periods, double payment, double present, bool in_advance);
double TvmPresentValue(double rate, double periods, double payment, double future, bool in_advance);
double TvmPayment(double rate, double periods, double present, double future, bool in_advance);
double TvmPeriods(double rate, double payment, double present, double future, bool in_advance);

// The two parts of the payment of `period`, which counts from 1.
double TvmInterestPayment(double rate, double period, double periods, double present, double future,
                          bool in_advance);
double TvmPrincipalPayment(double rate, double period, double periods, double present,
                           double future, bool in_advance);

// A rate above -1 that balances the annuity: the one to which Newton's method leads from the guess
// or, failing that, the one nearest to the guess.
std::optional<double> TvmRate(double periods, double payment, double present, double future,
                              bool in_advance, double guess);

// ---- Cash flows, one for each period

// The sum of the flows, the first discounted by one period, the next by two, and so on.
class NetPresentValue {
 public:
  explicit NetPresentValue(double rate) : rate_(rate) {}

  void Add(double flow);
  // Adds all the flows of `later`, which has the same rate.
  void Append(const NetPresentValue& later);

  double value() const { return sum_.value(); }

 private:
  double rate_;
  double periods_ = 0;
  CompensatedSum sum_;
};

// A rate that makes the net present value 0, chosen as TvmRate chooses.
std::optional<double> InternalRateOfReturn(std::span<const double> flows, double guess);
// For two flows or more. 0 when none is negative.
double ModifiedIrr(std::span<const double> flows, double finance_rate, double reinvest_rate);

// ---- Depreciation

// What an asset loses in a whole `period`, counted from 1, when each period takes the fraction
// `rate` of its book value until that has reached the salvage value.
double DecliningBalance(double cost, double salvage, double rate, double period);

}  // namespace qalt
