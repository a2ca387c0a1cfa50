#include "engine/interpreter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/function_table.h"
#include "engine/operators.h"
#include "model/foundation/scoped_value.h"
#include "model/foundation/text.h"
#include "model/user_interface.h"
#include "model/workbook.h"

namespace qalt {
namespace {

constexpr int kMaxValuesPerRun = 380;
constexpr int kMaxRunDepth = 100;
// Names that each use the next one twice, or Indirect texts that do, would otherwise never end.
constexpr int kMaxNameCallsPerRun = 100000;
constexpr int kMaxNestedEvaluations = 64;
constexpr int kStepsPerBreakCheck = 1000;

// The number that a value is or refers to, when it is a plain number on the context's sheet.
inline const CellValue* PeekNumber(const CellValue& value, const CellOrigin& context) {
  if (value.kind != ValueKind::CellRef) return value.IsNumber() ? &value : nullptr;
  const Sheet* sheet = CurrentWorkbook().SheetAt(context.sheet);
  const CellValue* found = sheet ? sheet->FindValue(value.range().first()) : nullptr;
  return found && found->IsNumber() ? found : nullptr;
}

struct Operands {
  double left;
  double right;
};

// Most operators meet two plain numbers, which need neither conversion nor error handling.
[[gnu::always_inline]] inline std::optional<Operands> PeekOperands(const ValueStack& stack) {
  const CellValue* right = PeekNumber(stack.Top(), stack.context());
  const CellValue* left = right ? PeekNumber(stack.Top(1), stack.context()) : nullptr;
  if (!left || stack.pending_error()) return std::nullopt;
  return Operands{left->number(), right->number()};
}

OwnedValue* FindVariable(Token token) {
  TaskVariableArray& variables = CurrentWorkbook().task_variables;
  const int index = token.operand<uint16_t>();
  return variables.HasIndex(index) ? &variables[index].value : nullptr;
}

double ToNumber(ValueStack& stack, const CellValue& value) {
  if (value.IsNumber()) return value.number();
  stack.Push(value);
  return stack.PopNumber();
}

struct Loop {
  double end;
  double step;
};

// A loop's end and step stay on the stack, as numbers, for as long as it runs.
Loop PeekLoop(ValueStack& stack) {
  if (!stack.Top().IsNumber() || !stack.Top(1).IsNumber()) {
    const double step = stack.PopNumber();
    stack.PushNumber(stack.PopNumber());
    stack.PushNumber(step);
  }
  return {stack.Top(1).number(), stack.Top().number()};
}

// What a variable may hold: anything that a formula or a cell can, and references.
bool IsValueKind(ValueKind kind) { return kind != ValueKind::ReturnAddress; }

}  // namespace

// The scope of one run. It sets aside the state of the run that it interrupts.
class Interpreter::Run {
 public:
  explicit Run(Interpreter& interpreter, std::optional<std::u16string_view> task_name = {})
      : outer(interpreter.run_),
        depth(outer ? outer->depth + 1 : 1),
        task_name(task_name),
        first_step(interpreter.task_steps_),
        stack_(interpreter.stack_),
        innermost_(interpreter.run_, this),
        floor_(stack_.floor_, stack_.size_),
        overflowed_(stack_.overflowed_, false),
        pending_error_(stack_.pending_error_, std::nullopt),
        argument_count_(stack_.argument_count_, 0),
        context_(stack_.context_, {}) {}
  ~Run() { stack_.Drop(stack_.size()); }

  Run* const outer;
  const int depth;
  const std::optional<std::u16string> task_name;
  const int64_t first_step;
  bool running = true;

 private:
  ValueStack& stack_;
  ScopedValue<Run*> innermost_;
  ScopedValue<int> floor_;
  ScopedValue<bool> overflowed_;
  ScopedValue<std::optional<ErrorValue>> pending_error_;
  ScopedValue<int> argument_count_;
  ScopedValue<CellOrigin> context_;
};

Interpreter& CurrentInterpreter() {
  static Interpreter interpreter;
  return interpreter;
}

void Interpreter::EvaluateCells(FormulaCell* first) {
  const Run run(*this);
  for (FormulaCell* formula = first; formula && !ErrorStatus::IsOutOfMemory();
       formula = formula->next) {
    EvaluateCell(*formula);
  }
}

void Interpreter::EvaluateCells(std::span<FormulaCell* const> formulas) {
  const Run run(*this);
  for (FormulaCell* formula : formulas) {
    if (ErrorStatus::IsOutOfMemory()) return;
    EvaluateCell(*formula);
  }
}

std::optional<OwnedValue> Interpreter::EvaluateNested(CodeBlock code, CellOrigin origin,
                                                      Dereference dereference) {
  if (nested_evaluations_ >= kMaxNestedEvaluations) return std::nullopt;
  const bool is_outermost = nested_evaluations_++ == 0;
  const Run run(*this);
  std::optional<OwnedValue> result;
  if (Evaluate(code, origin, dereference)) result = stack_.PopRaw();
  if (is_outermost) nested_evaluations_ = 0;
  return result;
}

void Interpreter::RunProgram(CodeBlock code, std::optional<std::u16string_view> task_name) {
  if (!run_) task_steps_ = 0;
  const Run run(*this, task_name);
  if (task_name && run.depth > kMaxRunDepth) return StopTaskAtLimit(*task_name);
  stack_.context_ = ActiveSheet().OriginOf({});
  // Out of memory is told of by the error status. A task's code is compiled afresh, so any other
  // failure is a limit of depth or of values.
  if (code && !Execute(code.first_token()) && task_name && !ErrorStatus::IsOutOfMemory()) {
    StopTaskAtLimit(*task_name);
  }
}

void Interpreter::Stop() {
  if (run_) run_->running = false;
}

// On success the result is the run's only value.
bool Interpreter::Evaluate(CodeBlock code, CellOrigin origin, Dereference dereference) {
  stack_.context_ = origin;
  stack_.ClearPendingError();
  if (!code || !Execute(code.first_token()) || stack_.size_ != stack_.floor_ + 1 ||
      !IsValueKind(stack_.Top().kind) || ErrorStatus::IsOutOfMemory()) {
    stack_.Drop(stack_.size());
    stack_.overflowed_ = false;
    return false;
  }
  if (dereference == Dereference::Yes) stack_.DerefTop();
  CellValue& result = stack_.values_[stack_.floor_];
  if (result.kind == ValueKind::Integer) result = CellValue::Number(result.integer());
  if (result.IsNumberOrDate() && !std::isfinite(result.number())) {
    result = CellValue::Error(ErrorValue::Num);
  }
  return true;
}

void Interpreter::EvaluateCell(FormulaCell& formula) {
  if (!Evaluate(PooledCode(formula.code), formula.origin, Dereference::Yes)) return;
  formula.cached.Clear();
  stack_.values_[--stack_.size_].MoveTo(formula.cached);
}

// False when the run fails.
bool Interpreter::Execute(uint8_t* code) {
  ValueStack& stack = stack_;
  const Run& run = *run_;
  const bool is_task = run.task_name.has_value();
  const int limit = std::min(stack.floor_ + kMaxValuesPerRun, ValueStack::kCapacity - 1);
  // The floor of the code that called each name that runs. The name's own floor lies above it.
  std::array<int, ValueStack::kCapacity> outer_floors;
  // The names that run, each called by the one before.
  std::array<int, ValueStack::kCapacity> running_names;
  int call_depth = 0;
  int name_calls = 0;
  const ScopedValue floor(stack.floor_, stack.floor_);

  while (stack.size_ <= limit) {
    if (is_task && ++task_steps_ % kStepsPerBreakCheck == 0) {
      OfferBreak();
      if (!run.running) return true;
    }
    const Token token(code);
    const auto jump = [&] { code = token.address() + token.JumpDistance(); };
    code += token.size();

    switch (token.opcode()) {
      case Opcode::End:
        if (call_depth == 0) return true;
        code = stack.ReturnFromName(outer_floors[--call_depth]);
        if (!code) return false;
        break;
      case Opcode::Name: {
        const NameTable& names = CurrentWorkbook().names;
        const int index = token.operand<uint16_t>();
        // A name that calls itself, as only a file can make one, has no value either.
        const auto calls_itself = [&] {
          return std::find(running_names.begin(), running_names.begin() + call_depth, index) !=
                 running_names.begin() + call_depth;
        };
        if (!names.HasIndex(index) || !names[index].code || calls_itself()) {
          stack.PushError(ErrorValue::Name);
          break;
        }
        if (++name_calls > kMaxNameCallsPerRun) return false;
        const std::optional<int> outer_floor = stack.EnterName(code);
        if (!outer_floor) return false;
        running_names[call_depth] = index;
        outer_floors[call_depth++] = *outer_floor;
        code = names[index].code.first_token();
        break;
      }
      case Opcode::Call:
        if (!Call(token.function(), token.argument_count())) return false;
        if (!run.running) return true;
        break;
      case Opcode::CallTask:
        if (!CallTask(token.operand<uint16_t>())) return false;
        if (!run.running) return true;
        break;

      case Opcode::Number: stack.PushNumber(token.operand<double>()); break;
      case Opcode::DateTime: stack.PushDateNumber(token.operand<double>()); break;
      case Opcode::UInt16: stack.PushInteger(token.operand<uint16_t>()); break;
      case Opcode::Int32: stack.PushInteger(token.operand<int32_t>()); break;
      case Opcode::Bool: stack.PushLogical(token.operand<uint8_t>()); break;
      case Opcode::Error: stack.PushError(ErrorValue{token.operand<uint8_t>()}); break;
      case Opcode::String:
        stack.PushStringIndex(StringPool().AddRef(token.operand<int32_t>()));
        break;
      case Opcode::Constant: stack.Push(token.operand<CellValue>()); break;

      case Opcode::LocalCellRef:
        stack.PushPlain(CellValue::CellRef(
            ResolveRelativeCellRef(token.operand<RefOperand>(), stack.context_)));
        break;
      case Opcode::LocalAreaRef:
        stack.PushPlain(CellValue::AreaRef(
            ResolveRelativeAreaRef(token.operand<AreaOperand>(), stack.context_)));
        break;
      case Opcode::SheetCellRef:
        stack.PushPlain(
            CellValue::Reference(ValueKind::SheetCellRef, *token.ResolveReference(stack.context_)));
        break;
      case Opcode::SheetAreaRef:
        stack.PushPlain(
            CellValue::Reference(ValueKind::SheetAreaRef, *token.ResolveReference(stack.context_)));
        break;
      case Opcode::DeletedCellRef:
      case Opcode::DeletedAreaRef:
      case Opcode::DeletedSheetCellRef:
      case Opcode::DeletedSheetAreaRef: stack.PushError(ErrorValue::Ref); break;

      case Opcode::Add:
      case Opcode::Subtract:
      case Opcode::Multiply:
      case Opcode::Divide:
        if (const auto operands = PeekOperands(stack);
            operands && (operands->right != 0 || token.opcode() != Opcode::Divide)) {
          stack.size_ -= 2;
          stack.PushNumber(Calculate(token.opcode(), operands->left, operands->right));
        } else {
          ApplyArithmetic(stack, token.opcode());
        }
        break;
      case Opcode::Equal:
      case Opcode::Less:
      case Opcode::Greater:
      case Opcode::LessEqual:
      case Opcode::GreaterEqual:
      case Opcode::NotEqual:
        if (const auto operands = PeekOperands(stack)) {
          stack.size_ -= 2;
          stack.PushLogical(Compare(token.opcode(), operands->left, operands->right));
        } else {
          ApplyComparison(stack, token.opcode());
        }
        break;
      case Opcode::Negate: ApplyNegate(stack); break;
      case Opcode::Percent: ApplyPercent(stack); break;
      case Opcode::Exponentiate: ApplyPowerOperator(stack); break;
      case Opcode::Concat: ApplyConcat(stack); break;
      case Opcode::UnaryPlus:
      case Opcode::Parentheses: break;

      case Opcode::Jump: jump(); break;
      case Opcode::JumpIfFalse:
        if (!stack.PopLogical()) jump();
        stack.ClearPendingError();
        break;

      case Opcode::Drop: stack.Drop(); break;
      case Opcode::StoreVariable: {
        OwnedValue* variable = FindVariable(token);
        if (!variable) return false;
        const ValueKind kind = stack.Top().kind;
        if (kind == ValueKind::CellRef || kind == ValueKind::SheetCellRef) stack.DerefTop();
        if (!IsValueKind(stack.Top().kind)) return false;
        *variable = stack.PopRaw();
        break;
      }
      case Opcode::LoadVariable: {
        const OwnedValue* variable = FindVariable(token);
        if (!variable) return false;
        stack.Push(**variable);
        break;
      }
      case Opcode::For: {
        const OwnedValue* variable = FindVariable(token);
        if (!variable) return false;
        const Loop loop = PeekLoop(stack);
        const double counter = ToNumber(stack, **variable);
        if ((loop.step > 0 && counter > loop.end) || (loop.step < 0 && counter < loop.end)) {
          stack.Drop(2);
          jump();
        }
        break;
      }
      case Opcode::Next: {
        OwnedValue* variable = FindVariable(token);
        if (!variable) return false;
        const double step = PeekLoop(stack).step;
        *variable = CellValue::Number(ToNumber(stack, **variable) + step);
        jump();
        break;
      }

      default: return false;
    }
  }
  return false;
}

bool Interpreter::Call(FunctionIndex function, int argument_count) {
  // The jumps of a compiled If pass its call, unless the condition was false and there is no
  // value for that. Any other count is the arguments of the entry's own handler.
  if (function == Function::If && argument_count > kCompiledIfBias) {
    argument_count -= kCompiledIfBias;
    if (argument_count == kCompiledIfWithoutElseArguments) {
      stack_.PushLogical(false);
      return true;
    }
  }
  const FunctionHandler handler = GetFunctionHandler(function);
  if (!handler) return false;
  stack_.argument_count_ = argument_count;
  if (!function.IsWorksheetFunction() && GetFunctionEntry(function).reaches_outside &&
      !MayCallOutside(function, stack_)) {
    stack_.Drop(argument_count);
    stack_.PushLogical(false);
    return true;
  }
  handler(stack_);
  // Nothing can be stored any more, so a script that went on could only erase.
  return !stack_.overflowed_ && !ErrorStatus::IsOutOfMemory();
}

// The floor that runs tasks is reached through its entry of the function table.
bool Interpreter::CallTask(int index) {
  const TaskList& tasks = CurrentWorkbook().tasks;
  if (!tasks.HasIndex(index)) return true;
  stack_.PushText(tasks[index].name);
  if (!Call(Function::RunTask, 1)) return false;
  stack_.Drop();
  return true;
}

void Interpreter::OfferBreak() {
  if (!Ui().TakeBreakRequest()) return;
  // The task that runs away is the innermost one that has lasted, not a brief one that it calls.
  const Run* runaway = run_;
  for (const Run* run = run_; run; run = run->outer) {
    if (!run->task_name) continue;
    runaway = run;
    if (task_steps_ - run->first_step >= kStepsPerBreakCheck / 2) break;
  }
  const std::u16string& name = *runaway->task_name;

  Ui().InvalidateViewNow(Repaint::Full);
  const platform::Answer answer = Ui().ShowMessage(
      {.text = FormatText(LoadString(StringId::BreakTask), {name.empty() ? u" " : name}),
       .buttons = platform::MessageButtons::YesNo,
       .icon = platform::MessageIcon::Question});
  if (answer == platform::Answer::Yes) {
    StopTask(name);
  } else {
    Ui().InvalidateViewNow(Repaint::Full);
  }
}

// Ends the outermost run of that task, and so everything that it has started.
// Every run of the task ends, so that the user hears of it once and no caller meets it again.
void Interpreter::StopTaskAtLimit(std::u16string_view name) {
  StopTask(name);
  Ui().InvalidateViewNow(Repaint::Full);
  Ui().ShowMessage(
      {.text = FormatText(LoadString(StringId::TaskStoppedAtLimit), {name.empty() ? u" " : name}),
       .icon = platform::MessageIcon::Warning});
}

void Interpreter::StopTask(std::u16string_view name) {
  const Run* caller = run_;
  for (const Run* run = run_; run; run = run->outer) {
    if (run->task_name == name) caller = run->outer;
  }
  for (Run* run = run_; run != caller; run = run->outer) run->running = false;
}

}  // namespace qalt
