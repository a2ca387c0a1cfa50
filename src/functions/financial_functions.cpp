// The worksheet functions for annuities, cash flows and depreciation.
#include <cmath>

#include "engine/function_table.h"
#include "functions/argument_walker.h"
#include "functions/families.h"
#include "functions/numerics/finance.h"
#include "functions/samples.h"

namespace qalt {
namespace {

constexpr double kDefaultGuess = 0.1;

// The solvers return no value when they find no rate, and that becomes !!Num here for both Rate
// and Irr.
NumberResult FoundRate(std::optional<double> rate) {
  if (!rate) return ErrorValue::Num;
  return *rate;
}

// ---- Annuities. Each function ends in an optional amount and the optional timing.

template <auto kSolve>
double Annuity(double rate, double second, double third, std::optional<double> amount,
               std::optional<bool> in_advance) {
  // An absent amount counts as 0 and an absent timing as false. What second, third and amount mean
  // depends on kSolve, so their order must match the parameters of each routine in the table.
  return kSolve(rate, second, third, amount.value_or(0), in_advance.value_or(false));
}

template <auto kSolve>
double PaymentPart(double rate, double period, double periods, double present,
                   std::optional<double> future, std::optional<bool> in_advance) {
  return kSolve(rate, period, periods, present, future.value_or(0), in_advance.value_or(false));
}

NumberResult Rate(double periods, double payment, double present, std::optional<double> future,
                  std::optional<bool> in_advance, std::optional<double> guess) {
  return FoundRate(TvmRate(periods, payment, present, future.value_or(0),
                           in_advance.value_or(false), guess.value_or(kDefaultGuess)));
}

// ---- Cash flows

// The rate lies beneath the flows, and is needed before they are walked.
double PeekRate(ValueStack& stack) {
  // A copy of the rate is pushed and popped as a number, which leaves the arguments as they were.
  // For Npv with a rate and two values, argument_count() is 3 and the rate is at Top(2).
  const std::optional<ErrorValue> pending = stack.pending_error();
  stack.Push(stack.Top(stack.argument_count() - 1));
  const double rate = stack.PopNumber();
  // An error from converting the copy is dropped, because Npv pops the rate itself at the end and
  // meets it again there. An error that was pending beforehand must stay.
  if (!pending) stack.ClearPendingError();
  return rate;
}

void Npv(ValueStack& stack) {
  const double rate = PeekRate(stack);
  NetPresentValue later(rate);
  // Arguments come off the stack last first, but a flow's discount depends on how many precede it.
  // So each argument gets its own sum, and the sum of those after it is appended. For arguments A
  // and B, B is summed first, then A with B behind it. The loop stops with only the rate left.
  for (int count = stack.argument_count() - 1; count > 0; --count) {
    NetPresentValue flows(rate);
    WalkArguments<kNumbersOnly>(stack, 1, [&](double flow) { flows.Add(flow); });
    flows.Append(later);
    later = flows;
  }
  // This pop removes the rate and reports its error, if it has one. At -1 the divisor 1 + rate
  // would be 0.
  if (stack.PopNumber() == -1) return PushResult(stack, ErrorValue::Div0);
  PushResult(stack, later.value());
}

NumberResult Irr(const Sample& flows, std::optional<double> guess) {
  constexpr int kMaxFlows = 99;
  constexpr double kInPlaceOfMinusOne = -1.1;  // -1 has no discount factor
  // 99 flows are accepted, and 100 give !!Num.
  if (flows.size() > kMaxFlows) return ErrorValue::Num;
  return FoundRate(InternalRateOfReturn(
      flows.numbers, guess == -1 ? kInPlaceOfMinusOne : guess.value_or(kDefaultGuess)));
}

NumberResult Mirr(const Sample& flows, double finance_rate, double reinvest_rate) {
  if (!flows.HasUsableSize(2)) return ErrorValue::Num;
  return ModifiedIrr(flows.numbers, finance_rate, reinvest_rate);
}

// ---- Depreciation

NumberResult StraightLineDepreciation(double cost, double salvage, double life) {
  if (life == 0) return ErrorValue::Div0;
  return (cost - salvage) / life;
}

NumberResult SumOfYearsDepreciation(double cost, double salvage, double life, double period) {
  // Period 0 is accepted, and so is a fraction. Life must be positive, which also keeps the
  // divisor below from being 0.
  if (!(life > 0 && period >= 0 && period <= life && salvage >= 0)) return ErrorValue::Num;
  // The divisor is twice the sum of the years. Cost 1000, salvage 100 and life 5 give 900 * 5 * 2
  // / 30 = 300 in period 1, and 60 in period 5.
  return (cost - salvage) * (life - period + 1) * 2 / (life * (life + 1));
}

NumberResult DecliningBalanceDepreciation(double cost, double salvage, double life, double period,
                                          std::optional<double> given_factor) {
  const double factor = given_factor.value_or(2);
  // As period is above 0 and life is no shorter, life is positive too and can divide the factor
  // below.
  if (!(factor > 0 && period > 0 && life >= period && salvage >= 0 && cost >= 0)) {
    return ErrorValue::Num;
  }
  // A period below 1 would floor to 0, so it is answered with 0 directly. Otherwise 2.7 counts as
  // period 2. With the default factor and a life of 5, the rate is 0.4.
  return period < 1 ? 0 : DecliningBalance(cost, salvage, factor / life, std::floor(period));
}

constexpr HandlerRow kRows[] = {
    {Function::Fv, Numeric<Annuity<TvmFutureValue>>},
    {Function::Pv, Numeric<Annuity<TvmPresentValue>>},
    {Function::Pmt, Numeric<Annuity<TvmPayment>>},
    {Function::Nper, Numeric<Annuity<TvmPeriods>>},
    {Function::IPmt, Numeric<PaymentPart<TvmInterestPayment>>},
    {Function::PPmt, Numeric<PaymentPart<TvmPrincipalPayment>>},
    {Function::Rate, Numeric<Rate>},
    {Function::Npv, Npv},
    {Function::Irr, Numeric<Irr>},
    {Function::Mirr, Numeric<Mirr>},
    {Function::Sln, Numeric<StraightLineDepreciation>},
    {Function::Syd, Numeric<SumOfYearsDepreciation>},
    {Function::Ddb, Numeric<DecliningBalanceDepreciation>},
};

}  // namespace

void InstallFinancialFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
