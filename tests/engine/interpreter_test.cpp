/*
 * Runs formulas, names and tasks through the interpreter and checks both their results and how it
 * fails. Formulas are evaluated as text at a cell, tasks are compiled and run as programs that
 * leave their results in the book's task variables, and damaged code is built by hand in a
 * CodeBuffer. The tests of damaged code also check that the shared value stack comes back as it
 * was. Limits on work and depth are tested by letting names and tasks multiply their own calls.
 */
#include "engine/interpreter.h"

#include "engine/compile/compiler.h"
#include "engine/function_table.h"
#include "model/foundation/scoped_value.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

class InterpreterTest : public WorkbookTest {
 protected:
  // The handler lets a task start another by naming it. The counter is static and outlives a test,
  // so it has to be reset here.
  InterpreterTest() {
    const HandlerRow handlers[] = {{Function::RunTask, RunNamedTask}};
    InstallHandlers(handlers);
    runs = 0;
  }

  // Counts the run before compiling. Compile returns something that tests false on success, and a
  // failed assertion leaves this function before any code runs.
  static void RunTask(std::u16string_view name, std::u16string_view source) {
    ++runs;
    CodeBuffer code;
    ASSERT_FALSE(FormulaCompiler::Compile(source, code, {}, CompileMode::Task)) << Narrow(source);
    CurrentInterpreter().RunProgram(code.Detach(), name);
  }

  // The name comes off the stack and has to be that of a known task, as the search result is used
  // unchecked. One empty value goes back as the result of the call.
  static void RunNamedTask(ValueStack& stack) {
    const TaskRecord& task = book().tasks[*book().tasks.FindByName(stack.PopStringCopy())];
    // The called task works on an empty set of variables for the length of this call, so that its
    // assignments don't mix with the caller's.
    const ScopedValue own_variables(book().task_variables, {});
    RunTask(task.name, task.source);
    stack.PushEmpty();
  }

  // The name has to be among the variables of the last program, since the result of Find is used
  // unchecked.
  static std::string Variable(std::u16string_view name) {
    const TaskVariableArray& variables = book().task_variables;
    return Narrow(variables[*variables.Find(name)].value->ToText());
  }

  static inline int runs = 0;
};

TEST_F(InterpreterTest, Operators) {
  // A1 stays empty.
  PutRows("B1", {{"abc", "5", "1/2/2005", "Go#Icon:1#Task:Beep()"}});
  sheet().SetCell(At("A2"), CellValue::Error(ErrorValue::Null), 0);
  sheet().SetCell(At("B2"), CellValue::Error(ErrorValue::Val), 0);
  Put("C99", "42");

  // Minus binds tighter than the power, so -2^2 is 4. An empty cell equals 0, "" and false alike.
  // Text compared with a number is unequal, but asking which is greater gives !!Val. A !!Null on
  // the left of a comparison passes through, while on the right it merely makes "=" false.
  const std::pair<const char*, const char*> cases[] = {
      {"=1+2*3^2", "19"},       {"=-2^2", "4"},          {"=50%%", "0.005"},
      {"=C1/A1", "!!Div0"},     {"=0^0", "!!Num"},       {"=0^-1", "!!Div0"},
      {"=(-8)^(1/3)", "!!Num"}, {"=1e308*10", "!!Num"},  {"=\"2\"+true", "3"},
      {"=B1+1", "!!Val"},       {"=D1+1", "1/3/05"},     {"=C1&B1&A1&true", "5abctrue"},
      {"=E1&\"!\"", "Go!"},     {"=A2+1", "!!Null"},     {"=-A2", "!!Null"},
      {"=A2&\"x\"", "!!Null"},  {"=A2+!!NA", "!!Null"},  {"=B1=1", "false"},
      {"=B1<>1", "true"},       {"=B1>1", "!!Val"},      {"=B1=\"ABC\"", "true"},
      {"=B2=1", "false"},       {"=A2=1", "!!Null"},     {"=1=A2", "false"},
      {"=A1=0", "true"},        {"=A1=\"\"", "true"},    {"=A1=false", "true"},
      {"=B1>A1", "true"},       {"=B1<=A1", "false"},    {"=-1<A1", "true"},
      {"=C1>=5", "true"},       {"=true>false", "true"}, {"=If(A1,1)", "false"},
      {"=If(C1,1,2)+1", "2"},   {"=If(A1,1,2)", "2"},    {"=A1:B2", "!!Ref"},
      {"=C65536:C1", "42"},     {"=Sheet1!C1*2", "10"},  {"=Sheet1:Sheet2!C1", "!!Ref"},
  };
  for (const auto& [formula, result] : cases) EXPECT_EQ(EvaluateText(formula), result) << formula;
  // A range one row high yields the cell in the formula's own column: from C7 that is C1, which
  // holds 5.
  EXPECT_EQ(EvaluateText("=A1:IV1", "C7"), "5");
}

TEST_F(InterpreterTest, NamesRunAtTheCellThatUsesThem) {
  // The relative A1 in the definition is taken from the active cell B1, so Beside means the cell
  // to the left. Used in D5 it reads C5, and 1+4*2 gives 9.
  sheet().selection.active_cell = At("B1");
  book().names.Define(u"Beside", u"=A1*2");
  Put("C5", "4");
  EXPECT_EQ(EvaluateText("=1+Beside", "D5"), "9");
  book().names.FreeEntryCode(0);
  EXPECT_EQ(EvaluateText("=Beside"), "!!Name");
}

TEST_F(InterpreterTest, ANameThatCallsItselfGivesAnError) {
  book().names.Define(u"Again", u"=1");
  Put("A1", "=\"n\"&Again");
  Put("A2", "=A1");
  Put("B1", "2");
  Recalculate();
  book().names.Define(u"Again", u"=\"x\"&Again");
  Put("B2", "=Again+B1");
  Recalculate();
  EXPECT_EQ(Shown("A2") + Shown("B2"), "!!Name!!Name");

  book().names.Define(u"Pong", u"=1");
  book().names.Define(u"Ping", u"=Pong+1");
  // Pong was a plain number while Ping was defined from it; this second definition closes the
  // circle.
  book().names.Define(u"Pong", u"=Ping*2");
  EXPECT_EQ(EvaluateText("=Ping"), "!!Name");
  EXPECT_EQ(EvaluateText("=Pong"), "!!Name");
}

TEST_F(InterpreterTest, ARunawayRunFails) {
  // Each of these names uses the one before it twice.
  book().names.Define(u"Twice_0", u"=1");
  for (int i = 1; i <= 80; ++i) {
    const std::string before = "Twice_" + std::to_string(i - 1);
    book().names.Define(Wide("Twice_" + std::to_string(i)), Wide("=" + before + "+" + before));
  }
  // Ten doublings give 1024. Eighty would take some 2^80 additions, so the run has to be cut off,
  // and it then has no result.
  EXPECT_EQ(EvaluateText("=Twice_10"), "1024");
  EXPECT_EQ(EvaluateText("=Twice_80"), "");
}

TEST_F(InterpreterTest, DamagedCodeStaysWithinItsOwnPartOfTheStack) {
  ValueStack& stack = CurrentInterpreter().stack();
  // This value belongs to the caller. Neither too few operands nor too many values in the nested
  // code may touch it.
  stack.PushNumber(7);
  CodeBuffer underflow;
  underflow.EmitToken(Opcode::Add);
  const auto sum = CurrentInterpreter().EvaluateNested(underflow.Detach(), {}, Dereference::Yes);
  EXPECT_EQ(Narrow((*sum)->ToText()), "!!Val");

  CodeBuffer overflow;
  for (int i = 0; i < 2 * ValueStack::kCapacity; ++i) overflow.EmitString(u"text");
  EXPECT_FALSE(CurrentInterpreter().EvaluateNested(overflow.Detach(), {}, Dereference::Yes));
  EXPECT_EQ(stack.size(), 1);
  EXPECT_EQ(stack.PopNumber(), 7);
}

// Damaged code of a name, as no verified file brings it: it leaves no value, two or three. Called
// from another name, it must not return into that one's caller with its return address.
TEST_F(InterpreterTest, ANameThatLeavesOtherThanOneValueFailsTheRun) {
  const auto code = [](std::initializer_list<double> numbers) {
    CodeBuffer buffer;
    for (int i = 0; i < 9; ++i) buffer.EmitToken(Opcode::Parentheses);
    for (const double number : numbers) buffer.EmitNumber(number);
    return buffer.Detach();
  };
  book().names.Define(u"Other", u"=1");
  book().names.Define(u"Calls", u"=Other");
  book().names.Define(u"Pair", u"=1");
  // Names are numbered in order of definition: Other is 0, Calls 1 and Pair 2. Pair leaves two
  // values from the start, Other gets its damaged code in the loop.
  book().names[2].code = code({4, 5});
  PutRows("A1", {{"=Other"}, {"=Calls+Pair"}});
  Recalculate();
  for (const auto& numbers : {std::initializer_list<double>{}, {1, 2}, {1, 2, 3}}) {
    const std::string before = Shown("A1") + Shown("A2");
    book().names[0].code = code(numbers);
    RunTask(u"", u"x = Calls\ny = Pair\nz = 7");
    const TaskVariableArray& variables = book().task_variables;
    for (const TaskVariable& variable : variables) {
      EXPECT_NE(variable.value->kind, ValueKind::ReturnAddress) << Narrow(variable.name);
    }
    // Even z stays empty, which shows that the failure ends the whole run and not just the
    // statement that met it.
    EXPECT_EQ(Variable(u"x") + Variable(u"y") + Variable(u"z"), "");
    Recalculate();
    // A failed recalculation leaves the earlier results in the cells.
    EXPECT_EQ(Shown("A1") + Shown("A2"), before);
    EXPECT_EQ(CurrentInterpreter().stack().size(), 0);
    // Redefined, the name's old code is freed, and nothing may run it again.
    book().names.Define(u"Other", u"=3");
    Recalculate();
    EXPECT_EQ(Shown("A1"), "3");
  }
}

// Code that takes more than it has finds no return address, only !!Val.
TEST_F(InterpreterTest, ANameCannotTakeWhatLiesBelowIt) {
  book().names.Define(u"Taker", u"=1");
  CodeBuffer buffer;
  buffer.EmitToken(Opcode::Add);
  book().names[0].code = buffer.Detach();
  // The 1 lies on the stack when Taker runs, but Add must not take it as an operand.
  RunTask(u"", u"x = 1 + Taker");
  EXPECT_EQ(Variable(u"x"), "!!Val");
  EXPECT_EQ(EvaluateText("=Taker&\"\""), "!!Val");
}

TEST_F(InterpreterTest, ACompiledIfWithThreeArgumentsReachedRunsItsHandler) {
  const HandlerRow counting_if[] = {{Function::If, [](ValueStack& stack) {
                                       const int count = stack.argument_count();
                                       stack.Drop(count);
                                       stack.PushNumber(count);
                                     }}};
  // Kept so that the last line can put the real handler back, as the replacement would otherwise
  // stay in the table.
  const HandlerRow own_if[] = {{Function::If, GetFunctionHandler(Function::If)}};
  InstallHandlers(counting_if);
  const auto run = [](int count) {
    CodeBuffer buffer;
    for (int i = 0; i < 3; ++i) buffer.Emit(Opcode::Bool, uint8_t{1});
    buffer.EmitCall(Function::If, count + kCompiledIfBias);
    const auto result = CurrentInterpreter().EvaluateNested(buffer.Detach(), {}, Dereference::Yes);
    return result ? Narrow((*result)->ToText()) : "failed";
  };
  // With two, the call is reached only when the condition was false.
  EXPECT_EQ(run(3), "3");
  EXPECT_EQ(run(2), "failed");
  InstallHandlers(own_if);
}

TEST_F(InterpreterTest, TasksLoopAndBranch) {
  RunTask(u"",
          uR"(total = 0
      for i = 10 to 1 step -3  total = total + i  end
      k = 0
      while k < 3 do k = k + 1 end
      if k = 1 then word = "one" elsif k = 3 then word = "three" else word = "many" end)");
  // The loop adds 10, 7, 4 and 1, which makes 22, and leaves i at -2, the first value past the
  // limit. k ends at 3.
  EXPECT_EQ(Variable(u"total") + Variable(u"i") + Variable(u"word"), "22-2three");
}

TEST_F(InterpreterTest, ATaskThatCallsItselfEnds) {
  book().tasks.AddTask(u"Again", u"Again Again");
  RunTask(u"Main", u"Again done = true");
  // Each run asks for two more, so a bound on depth alone would still let the number of runs
  // double at every level.
  EXPECT_LT(runs, 200);
  EXPECT_EQ(Variable(u"done"), "true");
}

TEST_F(InterpreterTest, ABreakStopsTheTaskThatRunsAway) {
  book().tasks.AddTask(u"Brief", u"x = 1 + 2 + 3 + 4 + 5 + 6");
  book().tasks.AddTask(u"Endless", u"while true Brief end");
  ui.wants_break = true;
  ui.answers = {platform::Answer::No, platform::Answer::No, platform::Answer::Yes};
  RunTask(u"Main", u"Endless done = true");
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(Narrow(ui.messages.back().text), "Break task Endless?");
  // Breaking Endless ends that task alone, and Main goes on with its next statement.
  EXPECT_EQ(Variable(u"done"), "true");
}

}  // namespace
}  // namespace qalt
