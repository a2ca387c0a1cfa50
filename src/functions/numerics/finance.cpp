#include "functions/numerics/finance.h"

#include <algorithm>
#include <cmath>

#include "functions/numerics/rate_solver.h"

namespace qalt {
namespace {

// (1 + rate)^periods, with the digits of the rate that the sum drops.
double Growth(double rate, double periods) {
  const double base = 1 + rate;
  const double dropped = rate - (base - 1);
  const double power = std::pow(base, periods);
  // The dropped digits change the exponent by less than half, so they cannot bring back a power
  // that has overflowed or vanished, and would only make it undefined.
  if (dropped == 0 || power == 0 || std::isinf(power)) return power;
  return power * std::exp(periods * dropped / base);
}

// ((1 + rate)^periods - 1) / rate: what a payment of 1 at the end of each period grows to. For
// negative periods it is minus their present value.
double Accumulation(double rate, double periods) {
  if (rate == 0) return periods;
  const double growth = Growth(rate, periods);
  const bool near_one = rate > -1 && std::abs(growth - 1) < 0.5;
  return (near_one ? std::expm1(periods * std::log1p(rate)) : growth - 1) / rate;
}

// Accumulation(part) / Accumulation(whole), even where both overflow.
double AccumulatedShare(double rate, double part, double whole) {
  if (std::abs(Growth(rate, whole)) <= 1)
    return Accumulation(rate, part) / Accumulation(rate, whole);
  return Growth(rate, part - whole) * (Accumulation(rate, -part) / Accumulation(rate, -whole));
}

// What a payment of 1 is worth at the end of its period.
double Timing(double rate, bool in_advance) { return in_advance ? 1 + rate : 1; }

// What is left at the end when the annuity runs at `rate`.
double TvmRateBalance(double rate, double periods, double payment, double present, double future,
                      bool in_advance) {
  return future - TvmFutureValue(rate, periods, payment, present, in_advance);
}

// The derivative of the balance by the rate.
double TvmRateSlope(double rate, double periods, double payment, double present, bool in_advance) {
  // Closer to 0 the quotient below has lost more digits than its limit is off by.
  constexpr double kNearZero = 1e-8;
  const double accumulation = Accumulation(rate, periods);
  const double growth_slope = periods * Growth(rate, periods - 1);
  const double accumulation_slope = std::abs(rate * periods) < kNearZero
                                        ? periods * (periods - 1) / 2
                                        : (growth_slope - accumulation) / rate;
  return payment *
             (Timing(rate, in_advance) * accumulation_slope + (in_advance ? accumulation : 0)) +
         present * growth_slope;
}

// The net present value of what `select` makes of each flow.
template <typename Select>
double Discount(std::span<const double> flows, double rate, Select select) {
  if (rate == -1) return 0;
  NetPresentValue sum(rate);
  for (const double flow : flows) sum.Add(select(flow));
  return sum.value();
}

double NpvOfPositiveFlows(std::span<const double> flows, double rate) {
  return Discount(flows, rate, [](double flow) { return std::max(flow, 0.0); });
}

double NpvOfNegativeFlows(std::span<const double> flows, double rate) {
  return Discount(flows, rate, [](double flow) { return std::min(flow, 0.0); });
}

}  // namespace

double TvmFutureValue(double rate, double periods, double payment, double present,
                      bool in_advance) {
  const double payment_at_end = payment * Timing(rate, in_advance);
  const double growth = Growth(rate, periods);
  if (growth < 1) return -(payment_at_end * Accumulation(rate, periods) + present * growth);
  // Netting the payment against the interest first keeps two huge terms from cancelling.
  const double net_payment = std::fma(present, rate, payment_at_end);
  return -(present + (net_payment == 0 ? 0 : net_payment * Accumulation(rate, periods)));
}

double TvmPresentValue(double rate, double periods, double payment, double future,
                       bool in_advance) {
  // The same annuity, with time running backward.
  return TvmFutureValue(rate, -periods, -payment, future, in_advance);
}

double TvmPayment(double rate, double periods, double present, double future, bool in_advance) {
  // The interest on the smaller end, and the savings that make up the difference between the ends.
  const bool grows = std::abs(Growth(rate, periods)) >= 1;
  const double payment_at_end =
      grows ? -(present + future) / Accumulation(rate, periods) - present * rate
            : (present + future) / Accumulation(rate, -periods) + future * rate;
  return payment_at_end / Timing(rate, in_advance);
}

double TvmPeriods(double rate, double payment, double present, double future, bool in_advance) {
  if (rate == 0) return -(present + future) / payment;
  const double payment_at_end = payment * Timing(rate, in_advance);
  const double first_net = std::fma(present, rate, payment_at_end);
  const double gain = -(present + future) * rate / first_net;
  const double log_growth = gain > -0.5
                                ? std::log1p(gain)
                                : std::log(std::fma(-future, rate, payment_at_end) / first_net);
  return log_growth / std::log1p(rate);
}

double TvmInterestPayment(double rate, double period, double periods, double present, double future,
                          bool in_advance) {
  if (in_advance && period == 1) return 0;
  const double past = period - 1;
  const double owed = present * AccumulatedShare(rate, past - periods, -periods) -
                      future * AccumulatedShare(rate, past, periods);
  return -owed * rate / Timing(rate, in_advance);
}

double TvmPrincipalPayment(double rate, double period, double periods, double present,
                           double future, bool in_advance) {
  if (in_advance && period == 1) return TvmPayment(rate, periods, present, future, in_advance);
  // The principal grows by the rate from one payment to the next, and adds up to the whole debt.
  const double share = std::abs(Growth(rate, periods)) <= 1
                           ? Growth(rate, period - 1) / Accumulation(rate, periods)
                           : Growth(rate, period - 1 - periods) / -Accumulation(rate, -periods);
  return -(present + future) * share / Timing(rate, in_advance);
}

std::optional<double> TvmRate(double periods, double payment, double present, double future,
                              bool in_advance, double guess) {
  const auto balance = [=](double rate) {
    return TvmRateBalance(rate, periods, payment, present, future, in_advance);
  };
  const auto improve = [=](double rate) {
    return rate - balance(rate) / TvmRateSlope(rate, periods, payment, present, in_advance);
  };
  return SolveRate(balance, improve, guess);
}

void NetPresentValue::Add(double flow) {
  ++periods_;
  if (flow != 0) sum_.Add(flow / Growth(rate_, periods_));
}

void NetPresentValue::Append(const NetPresentValue& later) {
  if (later.value() != 0) sum_.Add(later.value() / Growth(rate_, periods_));
  periods_ += later.periods_;
}

std::optional<double> InternalRateOfReturn(std::span<const double> flows, double guess) {
  // The flows are the coefficients of a polynomial in the discount factor x = 1 / (1 + rate).
  struct Evaluation {
    double value = 0;
    double slope = 0;
  };
  const auto evaluate = [=](double x) {
    Evaluation at;
    for (size_t power = flows.size(); power-- > 0;) {
      at.slope = at.slope * x + at.value;
      at.value = at.value * x + flows[power];
    }
    return at;
  };
  const auto balance = [=](double rate) { return evaluate(1 / (1 + rate)).value; };
  const auto improve = [=](double rate) {
    const double x = 1 / (1 + rate);
    const Evaluation at = evaluate(x);
    return 1 / (x - at.value / at.slope) - 1;
  };
  return SolveRate(balance, improve, guess);
}

double ModifiedIrr(std::span<const double> flows, double finance_rate, double reinvest_rate) {
  const double outlay = -NpvOfNegativeFlows(flows, finance_rate) * (1 + finance_rate);
  if (outlay == 0) return 0;
  const double count = flows.size();
  const double yield = NpvOfPositiveFlows(flows, reinvest_rate) / outlay;
  if (reinvest_rate <= -1)
    return std::pow(Growth(reinvest_rate, count) * yield, 1 / (count - 1)) - 1;
  return std::expm1((count * std::log1p(reinvest_rate) + std::log(yield)) / (count - 1));
}

double DecliningBalance(double cost, double salvage, double rate, double period) {
  const double remaining = period == 1 ? 1 : Growth(-std::min(rate, 1.0), period - 1);
  const double book = cost * remaining;
  return std::max(0.0, std::min(book * rate, book - salvage));
}

}  // namespace qalt
