// The machine that runs compiled code: formulas, defined names, tasks and edit scripts.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/value_stack.h"
#include "model/code/code_block.h"

namespace qalt {

// Whether a result that is a reference is replaced by its cell's value.
enum class Dereference { No, Yes };

// A run may start inside another, as a recalculation does inside a script. It leaves the outer one
// as it was. A run fails on an invalid opcode or when it needs too many values or too deep a
// nesting, without a message unless it is a task: such a task is stopped, all its runs, and the
// user is told once. A run also ends when memory runs out.
class Interpreter {
 public:
  // Stores the result of that formula, and of all that follow it in the recalculation list, as its
  // cached value. After a failure the old one stays.
  void EvaluateCells(FormulaCell* first);
  // Only those, in that order.
  void EvaluateCells(std::span<FormulaCell* const> formulas);
  // The result of the code at `origin`; nothing when the run fails.
  std::optional<OwnedValue> EvaluateNested(CodeBlock code, CellOrigin origin,
                                           Dereference dereference);

  // Runs an edit script on the active sheet or, given a name, a task that the user may break.
  void RunProgram(CodeBlock code, std::optional<std::u16string_view> task_name = std::nullopt);
  // Ends the innermost run after the current token.
  void Stop();

  ValueStack& stack() { return stack_; }

 private:
  class Run;

  bool Execute(uint8_t* code);
  bool Call(FunctionIndex function, int argument_count);
  bool CallTask(int index);
  bool Evaluate(CodeBlock code, CellOrigin origin, Dereference dereference);
  void EvaluateCell(FormulaCell& formula);
  void OfferBreak();
  void StopTask(std::u16string_view name);
  void StopTaskAtLimit(std::u16string_view name);

  ValueStack stack_;
  Run* run_ = nullptr;  // The innermost.
  int64_t task_steps_ = 0;
  int nested_evaluations_ = 0;  // Started within the outermost one.
};

Interpreter& CurrentInterpreter();

}  // namespace qalt
