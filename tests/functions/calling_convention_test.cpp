// What every worksheet function owes the interpreter, whatever its arguments.
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "engine/function_table.h"
#include "engine/interpreter.h"
#include "functions/function_test.h"
#include "model/code/code_buffer.h"

namespace qalt {
namespace {

// Calls functions through hand-built code instead of formula text, so that arguments reach them
// which no formula would hand over in that form.
class CallingConvention : public FunctionTest {
 protected:
  // C1 and C2 form a heading over a condition, so the areas used as arguments can serve as
  // criteria as well as data.
  CallingConvention() {
    PutRows("A1", {{"1", "2", "Age", "true", "=NA()"},
                   {"-3", "0.5", ">1", "1/1/2000"},
                   {"4", "0.25", "=\"\""}});
    // Needed here because these tests evaluate code directly and never go through Check, which
    // recalculates for the others.
    Recalculate();
  }

  // Evaluates the code as a formula standing in H9 and asks for a value in place of a reference.
  // The result is empty when the evaluation yields nothing.
  static std::optional<OwnedValue> Run(CodeBuffer& code) {
    const OwnedCode block = code.Detach();
    // It must have a name to live until the evaluation returns; an unnamed object would be gone at
    // the semicolon.
    const ErrorAttempt errors_inside_the_formula;
    return CurrentInterpreter().EvaluateNested(block, sheet().OriginOf(At("H9")), Dereference::Yes);
  }

  // Pushes the arguments in order, so the last one is on top, and passes their number with the
  // call.
  static void EmitCall(CodeBuffer& code, Function function, std::span<const OwnedValue> arguments) {
    for (const OwnedValue& argument : arguments) code.EmitConstant(*argument);
    code.EmitCall(function, static_cast<int>(arguments.size()));
  }

  // A marker below the arguments is on top again once the result is dropped. Negating it brings out
  // an error that was left pending.
  static bool LeavesOneResult(Function function, std::span<const OwnedValue> arguments) {
    // With one result the stack goes from marker and result to marker, then to -12345. With no
    // result, Drop removes the marker itself; with two, Negate works on the leftover.
    constexpr double kMarker = 12345;
    CodeBuffer code;
    code.EmitNumber(kMarker);
    EmitCall(code, function, arguments);
    code.EmitToken(Opcode::Drop);
    code.EmitToken(Opcode::Negate);
    const std::optional<OwnedValue> left = Run(code);
    return left && (*left)->EqualsExact(CellValue::Number(-kMarker));
  }

  // The values are chosen for their edges: the smallest integer, the last cell of the sheet, an
  // area with its corners swapped and a sheet that does not exist.
  static std::vector<OwnedValue> ValuesOfEveryKind() {
    using Limits = std::numeric_limits<double>;
    std::vector<OwnedValue> values = {
        CellValue{},
        CellValue::Logical(true),
        CellValue::Error(ErrorValue::Null),
        CellValue::Error(ErrorValue::NA),
        CellValue::Integer(std::numeric_limits<int32_t>::min()),
        CellValue::DateTime(36526.5),
        CellValue::CellRef(At("A1")),
        CellValue::CellRef(At("IV65536")),
        CellValue::AreaRef(Area("A1:A3")),
        CellValue::AreaRef(Area("A1:E3")),
        CellValue::AreaRef(Area("B1:B65536")),
        CellValue::AreaRef(CellRange::WholeSheet()),
        CellValue::AreaRef({.first_row = 2, .first_column = 1}),  // Corners the wrong way round.
        CellValue::Reference({.first_sheet = 0, .last_sheet = 2, .range = Area("A1:B3")}),
        CellValue::Reference(ReferenceArea::OnSheet(9, Area("A1:B3"))),  // No such sheet.
    };
    // Among these are a heading found in C1, a number as text, a condition with a wildcard and the
    // text of a reference.
    for (const char16_t* text : {u"", u"Age", u"2", u">=*", u"A1:B2"}) {
      values.push_back(OwnedValue::Text(text));
    }
    // 3e9 does not fit a 32-bit integer, 1000 lies beyond the last column, and the reciprocal of
    // the smallest denormal overflows.
    for (const double number : {0.0, 0.5, 1.0, 2.0, -1.0, 1000.0, 3e9, -1e300, Limits::max(),
                                Limits::denorm_min(), Limits::infinity(), Limits::quiet_NaN()}) {
      values.emplace_back(CellValue::Number(number));
    }
    return values;
  }
};

TEST_F(CallingConvention, EveryFunctionTakesAnyArgumentsAndLeavesOneResult) {
  constexpr int kMixedCalls = 300;
  const std::vector<OwnedValue> values = ValuesOfEveryKind();
  // The default seed gives the same sequence on each run, so a failure can be repeated.
  std::minstd_rand random;
  for (int index = 0; index < kWorksheetFunctionCount; ++index) {
    const FunctionEntry& entry = GetFunctionEntry(index);
    SCOPED_TRACE(Narrow(entry.name));
    // Stops before an entry without a handler is called.
    ASSERT_NE(GetFunctionHandler(index), nullptr);

    // First each value in every place at once, then mixtures of any permitted length.
    for (size_t call = 0; call < values.size() + kMixedCalls; ++call) {
      const bool is_mixed = call >= values.size();
      const int counts = entry.max_arguments - entry.min_arguments + 1;
      // With 1 to 3 arguments permitted, counts is 3, the remainder 0 to 2, and the length 3 down
      // to 1. An unmixed call has the full length.
      std::vector<size_t> chosen(entry.max_arguments - (is_mixed ? random() % counts : 0));
      std::vector<OwnedValue> arguments;
      for (size_t& choice : chosen) {
        choice = is_mixed ? random() % values.size() : call;
        arguments.push_back(values[choice]);
      }
      // A failure prints the indexes into the list of values, which together with the traced name
      // identify the call.
      ASSERT_TRUE(LeavesOneResult(static_cast<Function>(index), arguments))
          << "with values " << testing::PrintToString(chosen);
    }
  }
}

TEST_F(CallingConvention, IfWithoutJumpsChoosesAmongItsArguments) {
  // As the condition this reference stands for the 1 in A1 and so for true; as the result it is
  // read by Run and becomes "1".
  const OwnedValue a1 = CellValue::CellRef(At("A1"));
  const OwnedValue no = CellValue::Logical(false);
  const OwnedValue text = OwnedValue::Text(u"else");
  const std::pair<std::vector<OwnedValue>, const char*> cases[] = {
      {{a1, a1, text}, "1"}, {{no, a1, text}, "else"}, {{no, a1}, "false"}, {{text, a1}, "!!Val"}};
  for (const auto& [arguments, expected] : cases) {
    CodeBuffer code;
    EmitCall(code, Function::If, arguments);
    EXPECT_EQ(Narrow(Run(code).value()->ToText()), expected);
  }
}

}  // namespace
}  // namespace qalt
