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
  };
  for (const auto& [what, tokens] : kCases)
    EXPECT_FALSE(VerifyFormulaCode(tokens, {2, 2, 2})) << what;
}

}  // namespace
}  // namespace qalt
