#include "files/code_verifier.h"

#include "engine/compile/compiler.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

using CodeVerifierTest = WorkbookTest;

TEST_F(CodeVerifierTest, AcceptsCompiledFormulasButNoPartOfOne) {
  for (const char* formula :
       {R"(=If(A1,If(B1,1),"x")&Sheet2!A1:B2)", "=-Sum(A1:B2,3%,true)^(Pi())", "=Year(1/2/2003)"}) {
    const OwnedCode code = CompileToCode(Wide(formula), {});
    EXPECT_TRUE(VerifyFormulaCode(code.code(), {.strings = 1})) << formula;
    for (int length = 0; length < code.length(); ++length) {
      EXPECT_FALSE(VerifyFormulaCode(code.code().first(length), {.strings = 1}))
          << formula << length;
    }
  }
}

TEST_F(CodeVerifierTest, RefusesWhatNoFormulaHolds) {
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
  };
  for (const auto& [what, tokens] : kCases)
    EXPECT_FALSE(VerifyFormulaCode(tokens, {2, 2, 2})) << what;
}

TEST_F(CodeVerifierTest, FollowsTheStackThroughEveryPath) {
  // The first If has no third argument, so its call gives FALSE when the condition was false. The
  // call of an If with three is never reached; reached, it takes its three arguments.
  EXPECT_TRUE(VerifyFormulaCode(CompileToCode(u"=If(A1,If(B1,1),2)+If(C1,3)", {}).code(), {}));
  EXPECT_TRUE(VerifyFormulaCode(std::vector<uint8_t>{28, 1, 28, 1, 28, 1, 2, 37, 0, 13, 0}, {}));
  EXPECT_TRUE(VerifyFormulaCode(std::vector<uint8_t>{36, 0, 0, 36, 1, 0, 5, 0}, {.names = 2}));
}

TEST_F(CodeVerifierTest, TaskCodeLeavesNothing) {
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
  for (const auto& [what, tokens] : kCases) EXPECT_FALSE(VerifyTaskCode(tokens)) << what;
  EXPECT_TRUE(VerifyTaskCode(std::vector<uint8_t>{28, 1, 37, 0}));
}

}  // namespace
}  // namespace qalt
