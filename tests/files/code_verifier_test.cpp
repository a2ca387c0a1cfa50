/*
 * Feeds byte sequences to the verifiers of formula and task code and checks which ones they take.
 * The bytes come from the compiler, whose code must pass, from short sequences written by hand,
 * and from CodeMaker, which builds formulas at random. Random code that passes is written out as
 * text and compiled again, so the verifier has to refuse code whose text would not compile. In the
 * sequences an opcode byte comes before its operand, low byte first, and 0 ends the code.
 */
#include "files/code_verifier.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/compile/compiler.h"
#include "engine/function_table.h"
#include "engine/text/formula_text.h"
#include "model/foundation/date_serial.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using CodeVerifierTest = WorkbookTest;

// Formulas of every token that a formula may hold, with operands that are often odd, and with a
// byte of them now and then changed.
class CodeMaker {
 public:
  // The same seed gives the same formula, so the seed in a failure message brings it back. strings
  // must be above 0, since Below(0) has no valid range.
  CodeMaker(uint32_t seed, int strings) : random_(seed), strings_(strings) {}

  // Two formulas in three stay as built; in the others at least one byte is overwritten, possibly
  // the final 0 or a jump's offset.
  std::vector<uint8_t> Formula() {
    tokens_.clear();
    Expression(0);
    tokens_.push_back(0);
    while (Chance(3)) tokens_[Below(tokens_.size())] = static_cast<uint8_t>(Below(256));
    return tokens_;
  }

 private:
  static constexpr int kDeepest = 4;
  static constexpr int kSheets = 3;

  size_t Below(size_t bound) {
    return std::uniform_int_distribution<size_t>(0, bound - 1)(random_);
  }
  bool Chance(int one_in) { return Below(one_in) == 0; }
  template <typename T>
  T Pick(std::initializer_list<T> choices) {
    return choices.begin()[Below(choices.size())];
  }

  template <typename Operand>
  void Emit(Opcode opcode, const Operand& operand) {
    tokens_.push_back(static_cast<uint8_t>(opcode));
    const size_t at = tokens_.size();
    tokens_.resize(at + sizeof operand);
    std::memcpy(&tokens_[at], &operand, sizeof operand);
  }
  void Emit(Opcode opcode) { tokens_.push_back(static_cast<uint8_t>(opcode)); }
  // jump is the index of the opcode, and the two-byte offset counts from JumpBase bytes further
  // on. The hand-written cases show the bases: {34, 0, 0, 0} and {35, 1, 0, 28, 0, 0} both lead to
  // byte 4, so 34 counts from 4 and 35 from 3.
  void PatchJump(size_t jump, size_t target) {
    const auto offset = static_cast<int16_t>(target - jump - JumpBase(Opcode(tokens_[jump])));
    std::memcpy(&tokens_[jump + 1], &offset, sizeof offset);
  }

  double Number() {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Both zeros, very small and very large magnitudes, the edges of the date range, and
    // infinities and NaN, which the verifier has to refuse.
    return Pick({0.0,
                 -0.0,
                 1.0,
                 -2.5,
                 1e308,
                 5e-324,
                 36526.25,
                 2958465.0,
                 2958466.0,
                 -1.0,
                 0.5,
                 kFirstSerial,
                 kFirstSerial - 0.5,
                 kLastSerial + 0.99,
                 -700000.0,
                 1e15,
                 kInfinity,
                 -kInfinity,
                 std::nan(""),
                 static_cast<double>(Below(100000))});
  }

  RefOperand Corner() {
    // Rows favour both ends of the sheet. Seven times in eight the flags use just the top two
    // bits; otherwise they are any byte, since a flag such as 0x01 must be refused.
    return {static_cast<uint16_t>(Pick<int>({0, 1, 65535, 65534, static_cast<int>(Below(65536))})),
            static_cast<uint8_t>(Below(256)),
            Chance(8) ? static_cast<uint8_t>(Below(256)) : Pick<uint8_t>({0, 0x40, 0x80, 0xC0})};
  }

  SheetRefOperand SheetReference() {
    // The kind is drawn apart from the opcode that Operand writes before it, so the two may
    // disagree, and the last sheet may come before the first.
    SheetRefOperand operand{.kind = Pick({ValueKind::SheetCellRef, ValueKind::SheetAreaRef}),
                            .book = static_cast<uint8_t>(Chance(8)),
                            .first_sheet = static_cast<uint8_t>(Below(kSheets)),
                            .last_sheet = static_cast<uint8_t>(Below(kSheets))};
    operand.area.first = Corner();
    if (operand.kind == ValueKind::SheetAreaRef) operand.area.second = Corner();
    return operand;
  }

  void Operand() {
    switch (Below(16)) {
      case 0: return Emit(Opcode::Number, Number());
      case 1: return Emit(Opcode::DateTime, Number());
      case 2: return Emit(Opcode::Int32, static_cast<int32_t>(Below(UINT32_MAX)));
      case 3: return Emit(Opcode::Bool, static_cast<uint8_t>(Pick<int>({0, 1, 7, 255})));
      case 4: return Emit(Opcode::Error, static_cast<uint16_t>(Pick<int>({0, 7, 42, 200, 0x107})));
      case 5: return Emit(Opcode::String, static_cast<int32_t>(Below(strings_)));
      case 6: return Emit(Opcode::LocalCellRef, Corner());
      case 7: return Emit(Opcode::LocalAreaRef, AreaOperand{Corner(), Corner()});
      case 8: return Emit(Opcode::SheetCellRef, SheetReference());
      case 9: return Emit(Opcode::SheetAreaRef, SheetReference());
      case 10: return Emit(Pick({Opcode::DeletedCellRef, Opcode::DeletedAreaRef}), AreaOperand{});
      case 11: return Emit(Opcode::DeletedSheetCellRef, SheetReference());
      case 12: return Emit(Opcode::Name, uint16_t{0});
      case 13:
        return Emit(Opcode::Constant,
                    CellValue::Make(Pick({ValueKind::Logical, ValueKind::Error, ValueKind::Number}),
                                    Pick<int64_t>({0, 1, 7, 200})));
      case 14: return Emit(Opcode::UInt16, uint16_t{5});
      // This picks the overload for calls, as a plain function beats a template of equal fit; the
      // template would copy the enumerator instead of its index in the function table.
      default: return Emit(Opcode::Call, Pick({Function::True, Function::Pi, Function::Now}));
    }
  }

  void Emit(Opcode opcode, Function function, int count = 0) {
    Emit(opcode);
    // With the opcode, the two index bytes and the count, a call takes four bytes, which
    // CompiledIf relies on.
    const uint16_t index = FunctionIndex(function).value();
    tokens_.push_back(static_cast<uint8_t>(index));
    tokens_.push_back(static_cast<uint8_t>(index >> 8));
    tokens_.push_back(static_cast<uint8_t>(count));
  }

  // Condition, then the value if true and the one if false, as the compiler lays them out.
  void CompiledIf(int depth) {
    const bool has_else = Chance(2);
    Expression(depth);
    const size_t test = tokens_.size();
    Emit(Opcode::JumpIfFalse, int16_t{});
    Expression(depth);
    const size_t skip = tokens_.size();
    Emit(Opcode::Jump, int16_t{});
    // Without a third argument a false condition leads to the call itself, which then gives FALSE;
    // otherwise it leads to the third expression.
    PatchJump(test, tokens_.size());
    if (has_else) {
      Expression(depth);
      const size_t last = tokens_.size();
      Emit(Opcode::Jump, int16_t{});
      PatchJump(last, tokens_.size() + 4);
    }
    // Both branches jump over the four-byte call. With {28, 1} as condition and as value, and no
    // third part, the code so far takes 14 bytes: the test at 2 goes to 10 with the offset 10 - 2
    // - 3 = 5, the jump at 7 to 14 with 14 - 7 - 4 = 3.
    PatchJump(skip, tokens_.size() + 4);
    Emit(Opcode::Call, Function::If, kCompiledIfBias + (has_else ? 3 : 2));
  }

  void Expression(int depth) {
    if (depth >= kDeepest || Chance(3)) return Operand();
    switch (Below(6)) {
      case 0:
        Expression(depth + 1);
        return Emit(
            Pick({Opcode::Negate, Opcode::UnaryPlus, Opcode::Percent, Opcode::Parentheses}));
      case 1: return CompiledIf(depth + 1);
      case 2: {
        const Function function = Pick(
            {Function::Sum, Function::Abs, Function::If, Function::Concatenate, Function::Max});
        const FunctionEntry& entry = GetFunctionEntry(function);
        const int count = entry.min_arguments + static_cast<int>(Below(3));
        for (int argument = 0; argument < count; ++argument) Expression(depth + 1);
        // One call in six carries the raised count of a compiled If though its arguments were
        // simply laid out in a row, and functions other than If get it too.
        return Emit(Opcode::Call, function, Chance(6) ? kCompiledIfBias + count : count);
      }
      default:
        Expression(depth + 1);
        Expression(depth + 1);
        return Emit(static_cast<Opcode>(Pick<int>({5, 6, 7, 8, 17, 18, 19, 20, 21, 22, 23, 24})));
    }
  }

  std::mt19937 random_;
  int strings_;
  std::vector<uint8_t> tokens_;
};

TEST_F(CodeVerifierTest, AcceptsCompiledFormulasButNoPartOfOne) {
  for (const char* formula :
       {R"(=If(A1,If(B1,1),"x")&Sheet2!A1:B2)", "=-Sum(A1:B2,3%,true)^(Pi())", "=Year(1/2/2003)"}) {
    const OwnedCode code = CompileToCode(Wide(formula), {});
    EXPECT_TRUE(VerifyFormulaCode(code.code(), {.strings = 1})) << formula;
    // Any shorter piece lacks at least the final 0, and length 0 tries empty code.
    for (int length = 0; length < code.length(); ++length) {
      EXPECT_FALSE(VerifyFormulaCode(code.code().first(length), {.strings = 1}))
          << formula << length;
    }
  }
}

TEST_F(CodeVerifierTest, RefusesWhatNoFormulaHolds) {
  // In the If with unlike counts, 35 at byte 2 jumps to 12, the second branch. The first branch
  // leaves two values and the second leaves one, and both then jump to the final 0 at byte 21,
  // where the counts have to agree.
  const struct {
    const char* what;
    std::vector<uint8_t> tokens;
  } kCases[] = {
      {"unknown opcode", {43, 0}},
      {"tokens after the end", {0, 9, 0}},
      {"task variable", {39, 0, 0, 0}},
      {"task call", {40, 0, 0, 0}},
      {"edit primitive", {2, 228, 0, 0, 0}},
      {"task command", {2, 29, 1, 1, 0}},
      {"no such function", {2, 0, 2, 0, 0}},
      {"too few arguments", {2, 37, 0, 1, 0}},
      {"too many arguments", {2, 37, 0, 14, 0}},
      {"text index", {11, 2, 0, 0, 0, 0}},
      {"negative text index", {11, 0xFE, 0xFF, 0xFF, 0xFF, 0}},
      {"name index", {36, 2, 0, 0}},
      {"book index", {15, 8, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"reference that is a pointer", {15, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"constant formula", {3, 5, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
      {"constant return address", {3, 10, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
      {"jump onto itself", {34, 0xFC, 0xFF, 0}},
      {"jump backwards", {9, 35, 0xFC, 0xFF, 0}},
      {"jump into itself", {35, 0xFF, 0xFF, 0}},
      {"jump into an operand", {35, 1, 0, 28, 0, 0}},
      {"jump past the end", {34, 0, 0, 0}},
      {"no value", {26, 26, 26, 0}},
      {"two values", {28, 1, 28, 0, 0}},
      {"three values through a name", {36, 0, 0, 36, 1, 0, 36, 0, 0, 0}},
      {"operator without operands", {28, 1, 5, 0}},
      {"call without its arguments", {2, 3, 0, 2, 0}},
      {"If without its condition", {35, 0, 0, 0}},
      {"If whose branches leave unlike counts",
       {28, 1, 35, 7, 0, 28, 1, 28, 1, 34, 8, 0, 28, 0, 34, 3, 0, 2, 37, 0, 13, 0}},
      {"If of three arguments with two", {28, 1, 28, 0, 2, 37, 0, 13, 0}},
      {"If without its arguments", {2, 37, 0, 12, 0}},
      {"jump over a value that the text has", {28, 1, 34, 1, 0, 28, 0, 0}},
      {"logical constant", {3, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"logical constant of 7", {3, 1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"number constant", {3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0}},
      {"script integer", {4, 1, 0, 0}},
      {"error 200", {27, 200, 0, 0}},
      {"infinity", {1, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F, 0}},
      {"date that is not a number", {33, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F, 0}},
      {"reference flag of nothing", {12, 0, 0, 0, 0x01, 0}},
      {"cell reference with a second corner", {15, 8, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
  };
  // The limits allow two texts, names and books, so index 2 is the first one out of range.
  for (const auto& [what, tokens] : kCases)
    EXPECT_FALSE(VerifyFormulaCode(tokens, {2, 2, 2})) << what;
}

TEST_F(CodeVerifierTest, TheTextOfWhatItAcceptsTypesBack) {
  book().names.Define(u"Six", u"=1+2+3");
  // The only texts in the pool, so that any index below their count names one.
  ASSERT_EQ(StringPool().used_count(), 0);
  std::vector<int> texts;
  for (const char* text : {"", "a\"b", "line\nbreak", "\u202Eright"}) {
    texts.push_back(StringPool().AddText(Wide(text)));
  }
  ASSERT_EQ(texts.back(), static_cast<int>(texts.size()) - 1);
  const CodeLimits limits{.strings = static_cast<int>(texts.size()), .names = 1, .books = 1};
  constexpr int kFormulas = 20000;
  int accepted = 0;
  for (int seed = 0; seed < kFormulas; ++seed) {
    const std::vector<uint8_t> tokens = CodeMaker(seed, limits.strings).Formula();
    if (!VerifyFormulaCode(tokens, limits)) continue;
    ++accepted;
    const OwnedCode code = OwnedCode::FromTokens(tokens);
    code.AddRefOperands();
    // Relative references read differently from cell to cell, so writing and compiling share one
    // position.
    const std::u16string text = FormulaTextWriter::Write(code, {.row = 5, .column = 3});
    // Clear also empties the status, so the check after compiling sees the compiler's error alone.
    if (ErrorStatus::Clear() == Error::FormulaTooComplex) continue;
    const OwnedCode again = CompileToCode(text, {.row = 5, .column = 3});
    std::string bytes;
    for (const uint8_t byte : tokens) bytes += std::to_string(byte) + ",";
    EXPECT_EQ(ErrorStatus::Clear(), Error::None) << seed << " " << Narrow(text) << " " << bytes;
  }
  // More than 2000 of the 20000 must pass the verifier, or the test could succeed by skipping
  // nearly everything.
  EXPECT_GT(accepted, kFormulas / 10);
  for (const int text : texts) StringPool().Release(text);
}

TEST_F(CodeVerifierTest, FollowsTheStackThroughEveryPath) {
  // The first If has no third argument, so its call gives FALSE when the condition was false. The
  // call of an If with three is never reached; reached, it takes its three arguments.
  EXPECT_TRUE(VerifyFormulaCode(CompileToCode(u"=If(A1,If(B1,1),2)+If(C1,3)", {}).code(), {}));
  EXPECT_TRUE(VerifyFormulaCode(std::vector<uint8_t>{28, 1, 28, 1, 28, 1, 2, 37, 0, 13, 0}, {}));
  // Each name brings one value and the operator joins them; three names without an operator are
  // refused above.
  EXPECT_TRUE(VerifyFormulaCode(std::vector<uint8_t>{36, 0, 0, 36, 1, 0, 5, 0}, {.names = 2}));
}

TEST_F(CodeVerifierTest, TaskCodeLeavesNothing) {
  // Task code may jump back, as its loops need, while a formula with a backward jump is refused.
  for (const char* source :
       {"total = 0 for i = 10 to 1 step -3 total = total + i end MsgBox(total)",
        "k = 0 while k < 3 do k = k + If(k, 1, 2) end",
        "if A1 then x = 1 elsif A2 then else x = Sum(1, 2) end"}) {
    CodeBuffer code;
    ASSERT_FALSE(FormulaCompiler::Compile(Wide(source), code, {}, CompileMode::Task)) << source;
    EXPECT_TRUE(VerifyTaskCode(code.Detach().code())) << source;
  }
  const struct {
    const char* what;
    std::vector<uint8_t> tokens;
  } kCases[] = {
      {"a value left", {28, 1, 0}},
      {"edit primitive", {2, 228, 0, 0, 0}},
      {"loop without its end and step", {41, 0, 0, 4, 0, 0}},
      {"jump back to where the stack differs", {28, 1, 34, 0xFA, 0xFF, 0}},
      {"jump back into an operand", {28, 1, 37, 34, 0xFA, 0xFF, 0}},
  };
  // 34 at byte 2 with the offset -6 leads to 2 + 4 - 6 = 0, where the stack was empty at first and
  // now holds a value. With one more byte before it the target is 1, the operand of 28.
  for (const auto& [what, tokens] : kCases) EXPECT_FALSE(VerifyTaskCode(tokens)) << what;
  // Here 37 takes the value off again, so nothing is left at the end.
  EXPECT_TRUE(VerifyTaskCode(std::vector<uint8_t>{28, 1, 37, 0}));
}

}  // namespace
}  // namespace qalt
