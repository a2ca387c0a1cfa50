#include "functions/numerics/rate_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace qalt {
namespace {

constexpr double kTolerance = 1e-7;

std::optional<double> FollowNewton(const RateFunction& improve, double rate) {
  constexpr int kMaxSteps = 50;
  // A balance can fade away toward a rate of -1 without having a root there.
  constexpr double kLowestRate = -1 + 1e-9;
  for (int i = 0; i < kMaxSteps && std::isfinite(rate); ++i) {
    const double next = improve(rate);
    const double step = std::abs(next - rate);
    if (rate > kLowestRate && step <= kTolerance * std::min(std::abs(rate), 1 + rate)) {
      const double polished = improve(next);
      return std::abs(polished - next) <= step ? polished : next;
    }
    rate = next;
  }
  return std::nullopt;
}

struct Bracket {
  double low;
  double high;
};

double Bisect(const RateFunction& balance, Bracket bracket) {
  constexpr int kMaxSteps = 200;
  const bool starts_negative = balance(bracket.low) < 0;
  for (int i = 0; i < kMaxSteps; ++i) {
    const double middle = std::midpoint(bracket.low, bracket.high);
    if (middle == bracket.low || middle == bracket.high) break;
    ((balance(middle) < 0) == starts_negative ? bracket.low : bracket.high) = middle;
  }
  return bracket.high;
}

struct Survey {
  std::optional<Bracket> nearest_bracket;
  double best_rate = 0;  // The one whose balance is nearest to 0.
};

// Probes the rates from just above -1 to far beyond any real one, most densely near 0.
Survey SurveyRates(const RateFunction& balance, double guess) {
  constexpr int kProbesEachWay = 90;
  constexpr double kFinestSpacing = 1e-4;
  constexpr double kSpread = 0.15;
  const auto distance = [=](Bracket bracket) {
    return std::abs(std::clamp(guess, bracket.low, bracket.high) - guess);
  };

  Survey survey;
  std::optional<Bracket>& nearest = survey.nearest_bracket;
  double smallest = std::numeric_limits<double>::infinity();
  std::optional<double> last_rate;
  bool last_negative = false;
  for (int i = -kProbesEachWay; i <= kProbesEachWay; ++i) {
    const double rate = std::expm1(kFinestSpacing * std::sinh(kSpread * i));
    const double value = balance(rate);
    if (value == 0 || std::isnan(value) || rate == -1) continue;
    if (last_rate && (value < 0) != last_negative) {
      const Bracket bracket{*last_rate, rate};
      if (!nearest || distance(bracket) < distance(*nearest)) nearest = bracket;
    }
    if (std::abs(value) < smallest) {
      smallest = std::abs(value);
      survey.best_rate = rate;
    }
    last_rate = rate;
    last_negative = value < 0;
  }
  return survey;
}

}  // namespace

std::optional<double> SolveRate(const RateFunction& balance, const RateFunction& improve,
                                double guess) {
  if (std::isnan(guess)) return std::nullopt;
  std::optional<double> rate = FollowNewton(improve, guess);
  if (!rate) {
    // Two roots close together show no change of sign, only a dip toward 0.
    const Survey survey = SurveyRates(balance, guess);
    rate = survey.nearest_bracket ? Bisect(balance, *survey.nearest_bracket)
                                  : FollowNewton(improve, survey.best_rate);
  }
  // An account without interest has the rate 0, not a speck of rounding noise.
  if (rate && std::abs(*rate) < kTolerance && balance(0) == 0) return 0;
  return rate;
}

}  // namespace qalt
