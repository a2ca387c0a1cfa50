/*
 * Runs the goal seeker on formulas with known answers and checks the solution left in A1, the
 * result left in B2 and the number of recalculations. C1 holds a Rand() whose handler is swapped
 * for a counter, which Solve clears before each search. The limits on that count keep the search
 * short, whether or not there is an answer. The last test calls the GoalSeek primitive from a
 * script.
 */
#include "engine/tools/goal_seek.h"

#include <cmath>
#include <span>

#include "engine/edit/primitives.h"
#include "engine/function_table.h"
#include "engine/interpreter.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

// At namespace level because the handler lambda that raises it captures nothing.
int recalculations = 0;

struct Problem {
  const char* start;
  const char* formula;
  double target;
  double solution;
};

class GoalSeekTest : public WorkbookTest {
 protected:
  // Rand() counts the recalculations here.
  GoalSeekTest() {
    const HandlerRow counter[] = {
        {Function::Rand, [](ValueStack& stack) { stack.PushInteger(++recalculations); }}};
    InstallHandlers(counter);
    Put("C1", "=Rand()");
  }
  ~GoalSeekTest() override { InstallHandlers({&rand_, 1}); }

  static bool Solve(const char* start, const char* formula, double target) {
    Put("A1", start);
    Put("B2", formula);
    recalculations = 0;
    return GoalSeekSolve({.changing_cell = At("A1"), .set_cell = At("B2"), .target = target});
  }

  static void ExpectSolved(std::span<const Problem> problems, int most_recalculations) {
    for (const Problem& problem : problems) {
      SCOPED_TRACE(std::string(problem.formula) + " from " + problem.start);
      EXPECT_TRUE(Solve(problem.start, problem.formula, problem.target));
      // The tolerance is relative: for a solution of 5 the error may reach 5e-13, and a solution
      // of 0 would have to be met exactly.
      EXPECT_NEAR(Value("A1").number(), problem.solution, std::abs(problem.solution) * 1e-13);
      EXPECT_EQ(Value("B2").number(), Evaluate(problem.formula)->number());
      EXPECT_LT(recalculations, most_recalculations);
    }
  }

 private:
  // Initialized before the constructor's body installs the counter, so it keeps the real handler
  // for the destructor to put back.
  HandlerRow rand_{Function::Rand, GetFunctionHandler(Function::Rand)};
};

TEST_F(GoalSeekTest, FindsTheSolution) {
  // Some starts give no number at first: a blank A1 makes 1/A1 fail, and (A1-4)^0.5 has no value
  // below 4. With the factor 1e-200 a fixed tolerance would take the start 1 for the answer 7.
  const Problem problems[] = {
      {"1", "=A1*2", 10, 5},
      {"5", "=A1*2", 10, 5},
      {"text", "=A1*2", -10, -5},
      {"1e15", "=A1*2", 10, 5},
      {"1", "=A1*2", -1e30, -5e29},
      {"1", "=A1*A1", 10, std::sqrt(10)},
      {"1", "=A1*A1-10", 0, std::sqrt(10)},
      {"3.1622776601683795", "=A1*A1-10", 0, std::sqrt(10)},
      {"1", "=A1*1e-200", 7e-200, 7},
      {"", "=1/A1", 4, 0.25},
      {"100", "=A1^0.5", 0.1, 0.01},
      {"1", "=2^A1", 0x1p1000, 1000},
      {"0", "=(A1-50)^2", 1, 49},
      {"0", "=1000*(1+A1)^30", 2000, std::pow(2, 1.0 / 30) - 1},
      {"", "=(A1-4)^0.5", 3, 13},
      {"", "=(-A1-4)^0.5", 3, -13},
      {"-5", "=1/(1/A1)^0.5", 0.5, 0.25},
      {"1", "=If(A1<10,\"low\",A1)", 20, 20},
  };
  ExpectSolved(problems, 300);
}

TEST_F(GoalSeekTest, FindsARangeWithBoundsOnBothSidesBetweenTheSteps) {
  // An arc sine, and a quarter circle on either side.
  const Problem problems[] = {
      {"5", "=A1+0*(1-A1^2)^0.5", 0.5, 0.5},
      {"-5", "=A1+0*(1-A1^2)^0.5", 0.5, 0.5},
      {"37", "=A1+0*(1-A1^2)^0.5", -0.5, -0.5},
      {"-1234", "=A1+0*(1-A1^2)^0.5", 0.25, 0.25},
      {"334", "=A1+0*(1-(A1-300)^2)^0.5", 300.5, 300.5},
      {"123456", "=A1+0*(1-(A1/1e3)^2)^0.5", 500, 500},
      {"3", "=(1-A1^2)^0.5", 0.6, -0.8},
      {"-3", "=(1-A1^2)^0.5", 0.6, 0.8},
  };
  ExpectSolved(problems, 20000);
}

TEST_F(GoalSeekTest, GivesUpSoonWhereThereIsNone) {
  // Some results jump over the target: at A1 = 3 the last formula goes from just under 3e-30 to
  // 4e-30.
  const Problem problems[] = {
      {"1", "=A1*A1", -1},         {"1", "=7", 8},        {"1", "=A1^0.5", -1},
      {"0", "=If(A1<3,0,1)", 0.5}, {"2", "=1/(A1-1)", 0}, {"0", "=If(A1<3,A1,A1+1)*1e-30", 3.5e-30},
  };
  for (const Problem& problem : problems) {
    EXPECT_FALSE(Solve(problem.start, problem.formula, problem.target)) << problem.formula;
    EXPECT_LT(recalculations, 1000) << problem.formula;
  }
  // Where no number shows, the search looks ever more finely between its steps, but not for long.
  for (const char* formula : {"=A1&\"\"", ""}) {
    EXPECT_FALSE(Solve("1", formula, 3)) << formula;
    EXPECT_LT(recalculations, 3000) << formula;
  }
}

TEST_F(GoalSeekTest, ThePrimitiveTellsTheOutcome) {
  InstallEditPrimitives();
  Put("B3", "=A2*A2");
  const auto seek = [](double target) {
    CodeBuffer script;
    // Column and row of the changing cell A2, then of the set cell B3, counted from 0.
    for (const int operand : {0, 1, 1, 2}) script.EmitUInt16(operand);
    script.EmitNumber(target);
    script.EmitCall(Primitive::GoalSeek);
    CurrentInterpreter().RunProgram(script.Detach());
    return ErrorStatus::Clear();
  };
  EXPECT_EQ(seek(9), Error::None);
  EXPECT_EQ(Shown("A2"), "3");
  EXPECT_EQ(seek(-1), Error::IterationLimit);
  // One message after two runs: the failed one reports through its error alone.
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].text, u"Goal Seeking found a solution.");
}

}  // namespace
}  // namespace qalt
