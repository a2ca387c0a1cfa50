// From the text of a formula or a task to compiled code.
#pragma once

#include <optional>
#include <string_view>

#include "engine/compile/lexer.h"
#include "model/code/code_buffer.h"

namespace qalt {

enum class CompileMode { Formula, Task };
enum class Precedence;

// An error that is pending when it starts counts as the compiler's own failure.
class FormulaCompiler {
 public:
  // Appends the code of the text, which may start with "=", for the cell at `origin`. On failure
  // the error is pending, and the result is where in the text (after any "=") it was found.
  // A task declares its variables in the workbook's current ones.
  static std::optional<int> Compile(std::u16string_view text, CodeBuffer& out, CellOrigin origin,
                                    CompileMode mode = CompileMode::Formula);

 private:
  FormulaCompiler(std::u16string_view text, CodeBuffer& out, CellOrigin origin, CompileMode mode);

  // After an error the lexer only reports the end of the text, which ends every loop of these.
  void CompileExpression();
  void CompileLevel(Precedence level);
  void CompileUnary();
  void CompilePrimary();
  void CompileName();
  void CompileSheetReference();
  void CompileCall();

  // In compiler_statements.cpp.
  void CompileStatementList();
  void CompileStatement();
  void CompileAssignment();
  void CompileIfStatement();
  void CompileWhileStatement();
  void CompileForStatement();
  std::optional<int> CompileVariableAndEquals(Error unless_assigned);
  int CompileCondition(TokenKind optional_keyword);

  // Records the error and ends the text.
  void Fail(Error error);
  // Steps over the current token if it is of that kind. Require fails if it is not.
  bool Accept(TokenKind kind, Lexer::Comments comments = Lexer::Comments::Allowed);
  void Require(TokenKind kind, Error otherwise,
               Lexer::Comments comments = Lexer::Comments::Allowed);
  // Fails when the recursion has gone too deep.
  bool CheckNesting();
  void EmitIndexed(Opcode opcode, int index);
  // Returns the position of the jump, which has no target yet.
  int EmitJump(Opcode opcode);
  // Makes the jump at that position land on the next token emitted.
  void LandHere(int jump);

  CodeBuffer& out_;
  Lexer lexer_;
  CompileMode mode_;
  int nesting_ = 0;
  int open_parentheses_ = 0;
};

// The code of a formula; absent, with the error pending, when it does not compile.
OwnedCode CompileToCode(std::u16string_view text, CellOrigin origin);

// A formula value, not yet evaluated; nothing, with the error pending, when it does not compile.
std::optional<OwnedValue> CompileFormula(std::u16string_view text, CellOrigin origin);

// The cells that the text names. With an origin it may be any formula that gives a reference.
// Without one it is plain A1 text, and the result names a sheet only if the text does.
std::optional<ReferenceArea> ParseReferenceText(std::u16string_view text,
                                                std::optional<CellOrigin> origin = std::nullopt);

}  // namespace qalt
