#include "engine/tools/goal_seek.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "engine/value_stack.h"
#include "model/recalc_list.h"
#include "model/user_interface.h"
#include "model/workbook.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// Bounds the work of a search that cannot succeed; one that can takes a few hundred steps.
constexpr int kIterationLimit = 100000;

// A number that was tried, what the set cell then gave, and by how much that missed the target.
struct Trial {
  double x = 0;
  double result = 0;
  double miss = 0;

  double distance() const { return std::abs(miss); }
};

// The target lies between the results of the two, or the first has hit it.
struct Bracket {
  Trial first;
  Trial second;
};

bool OnOppositeSides(const Trial& a, const Trial& b) { return (a.miss < 0) != (b.miss < 0); }

// Of two on one side. A distant target swallows differences that the results still show.
bool IsFarther(const Trial& a, const Trial& b) {
  return a.miss < 0 ? a.result < b.result : a.result > b.result;
}

// Nothing when the set cell is no number then.
std::optional<Trial> GoalSeekObjective(const GoalSeekState& problem, double x) {
  Sheet& sheet = ActiveSheet();
  sheet.SetCell(problem.changing_cell, CellValue::Number(x),
                sheet.GetCell(problem.changing_cell).format);
  CurrentRecalcList().RecalculateAll();
  const CellValue result = sheet.GetCellValue(problem.set_cell);
  if (!result.IsNumberOrDate() && result.kind != ValueKind::Integer) return std::nullopt;
  const double number = result.IsNumberOrDate() ? result.number() : result.integer();
  const double miss = number - problem.target;
  return std::isfinite(miss) ? std::optional(Trial{x, number, miss}) : std::nullopt;
}

// The first step is small enough for a solution near the start to show, and a large start would
// swallow it whole. Ten is the growth that the walk is known for.
constexpr double kFirstStep = 1e-6;
constexpr double kFirstRelativeStep = 1e-9;
constexpr double kGrowth = 10;
// How far from the start, at most, the search looks ever more finely for a bounded range of
// numbers, as an arc sine has, once the steps have passed over it: ten thousand times its size.
constexpr double kFinestReach = 1e4;
// How finely, at most: each step is cut into this many parts. Then a range as wide as a fortieth
// of its distance from the start is found, and a set cell that never has a number gives up after
// some two thousand recalculations rather than keep the user waiting until the iteration limit.
constexpr int kFinestParts = 64;

// The set cell may have a number only some way off, as a square root or a logarithm has above a
// bound only. Steps that grow tenfold look on either side of the start in turn, so that the whole
// range of doubles is passed in some six hundred recalculations. A range with bounds on both sides
// may lie between two steps: then each pass halves the spaces between the numbers tried between
// the start and each step, up to kFinestReach and kFinestParts. `step` becomes the move that found
// the number.
std::optional<Trial> FirstResult(const GoalSeekState& problem, double start, double& step,
                                 int limit) {
  if (std::optional<Trial> trial = GoalSeekObjective(problem, start)) return trial;
  int count = 0;
  const auto try_both_sides = [&](double move) {
    for (const double signed_move : {move, -move}) {
      ++count;
      const double x = start + signed_move;
      if (!std::isfinite(x)) continue;
      if (std::optional<Trial> trial = GoalSeekObjective(problem, x)) {
        step = signed_move;
        return trial;
      }
    }
    return std::optional<Trial>();
  };

  const double first_step = step;
  for (; count < limit && std::isfinite(start + step) && std::isfinite(start - step);
       step *= kGrowth) {
    if (std::optional<Trial> trial = try_both_sides(step)) return trial;
  }
  const double reach = std::max(std::abs(start), 1.0) * kFinestReach;
  for (int parts = 2; parts <= kFinestParts && count < limit; parts *= 2) {
    for (double end = first_step; end <= reach && count < limit; end *= kGrowth) {
      // The part of the way to `end` that the step before it did not cover.
      constexpr double kNewPart = 1 - 1 / kGrowth;
      for (int part = 1; part < parts && count < limit; part += 2) {
        if (std::optional<Trial> trial = try_both_sides(end * (1 - kNewPart * part / parts))) {
          return trial;
        }
      }
    }
  }
  return std::nullopt;
}

// Walks towards the target. The step grows tenfold while that goes well. It turns round and shrinks
// tenfold where it leads away, or to a number for which the set cell has no result.
std::optional<Bracket> GoalSeekBracket(const GoalSeekState& problem, int limit) {
  // Each setback shrinks the step tenfold: after fifty, it no longer moves a number of any size
  // that a cell shows.
  constexpr int kMostIdleSetbacks = 50;

  const CellValue present = ActiveSheet().GetCellValue(problem.changing_cell);
  const double start = present.IsNumber() ? present.number() : 0;
  double step = std::max(kFirstStep, std::abs(start) * kFirstRelativeStep);
  std::optional<Trial> from = FirstResult(problem, start, step, limit);
  if (!from) return std::nullopt;

  int idle_setbacks = 0;  // Since the walk last came nearer.
  for (int count = 0; count < limit && idle_setbacks < kMostIdleSetbacks; ++count) {
    if (from->miss == 0) return Bracket{*from, *from};
    const double x = from->x + step;
    if (!std::isfinite(x) || x == from->x) break;
    const std::optional<Trial> to = GoalSeekObjective(problem, x);
    if (to && OnOppositeSides(*from, *to)) return Bracket{*to, *from};

    if (to && !IsFarther(*to, *from)) {
      if (to->distance() < from->distance()) idle_setbacks = 0;
      from = to;
      step *= kGrowth;
    } else {
      ++idle_setbacks;
      step /= -kGrowth;
    }
  }
  return std::nullopt;
}

// Tells a root that falls between two doubles from a jump or a pole: beside a root, the miss is
// far greater a little way off.
bool MissesOnlyByRounding(const GoalSeekState& problem, const Trial& best) {
  // A few units in the last of a double's 16 digits, where the target itself is rounded.
  constexpr double kTargetRounding = 1e-13;
  // Far from both the rounding of doubles and the size of a step that a user would notice.
  constexpr double kLittle = 1e-6;
  if (best.distance() <= std::abs(problem.target) * kTargetRounding) return true;
  const double way = std::max(std::abs(best.x), 1.0) * kLittle;
  bool grows = false;
  for (const double x : {best.x - way, best.x + way}) {
    const std::optional<Trial> near = GoalSeekObjective(problem, x);
    if (!near) continue;
    if (best.distance() > near->distance() * kLittle) return false;
    grows = true;
  }
  return grows;
}

}  // namespace

Error GoalSeekRefusal(const GoalSeekState& problem) {
  const Sheet& sheet = ActiveSheet();
  if (!sheet.GetCell(problem.set_cell).value.IsFormula()) return Error::SetCellWithoutFormula;
  if (sheet.GetCell(problem.changing_cell).value.IsFormula()) return Error::ChangingCellWithFormula;
  return Error::None;
}

bool GoalSeekSolve(const GoalSeekState& problem) {
  const std::optional<Bracket> bracket = GoalSeekBracket(problem, kIterationLimit);
  if (!bracket) return false;
  // Any interval of doubles can be halved only some two thousand times.
  auto [a, b] = *bracket;
  while (a.miss != 0 && b.miss != 0) {
    const double x = std::midpoint(a.x, b.x);
    if (x == a.x || x == b.x) break;
    const std::optional<Trial> middle = GoalSeekObjective(problem, x);
    if (!middle) return false;
    (OnOppositeSides(*middle, a) ? b : a) = *middle;
  }
  const Trial& best = a.distance() <= b.distance() ? a : b;
  return MissesOnlyByRounding(problem, best) && GoalSeekObjective(problem, best.x);
}

void EditOpGoalSeek(ValueStack& stack) {
  GoalSeekState problem{.target = stack.PopNumber()};
  for (CellPosition* cell : {&problem.set_cell, &problem.changing_cell}) {
    cell->row = stack.PopInt();
    cell->column = stack.PopInt();
  }
  if (stack.pending_error()) return;
  if (GoalSeekSolve(problem)) {
    Ui().ShowMessage({.text = std::u16string(LoadString(StringId::GoalSeekSolved)),
                      .icon = platform::MessageIcon::Information});
  } else {
    ErrorStatus::Set(Error::IterationLimit);
  }
}

}  // namespace qalt
