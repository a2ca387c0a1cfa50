// The compiler's steps for the statements of a task.
#include "engine/compile/compiler.h"
#include "model/foundation/scoped_value.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// An expression that follows a keyword or "=" may start with a quoted sheet name.
constexpr Lexer::Comments kBeforeExpression = Lexer::Comments::NotAllowed;

struct LoopOperand {
  uint16_t variable = 0;
  int16_t offset = 0;
};

bool EndsStatementList(TokenKind kind) {
  return kind == TokenKind::EndOfText || kind == TokenKind::Else || kind == TokenKind::Elsif ||
         kind == TokenKind::End;
}

}  // namespace

void FormulaCompiler::CompileStatementList() {
  const ScopedValue deeper(nesting_, nesting_ + 1);
  while (CheckNesting() && !EndsStatementList(lexer_.kind())) CompileStatement();
}

void FormulaCompiler::CompileStatement() {
  const Lexeme& token = lexer_.token();
  if (token.kind == TokenKind::UnknownName || token.Is(NameKind::Variable)) {
    return CompileAssignment();
  }
  if (token.kind == TokenKind::While) return CompileWhileStatement();
  if (token.kind == TokenKind::For) return CompileForStatement();
  if (token.Is(NameKind::Task)) {
    EmitIndexed(Opcode::CallTask, token.index);
    lexer_.Next();
    return;
  }
  if (!token.Is(NameKind::Function)) return Fail(Error::UnexpectedToken);

  const FunctionIndex function(token.index);
  if (function == Function::If) return CompileIfStatement();
  if (function.IsWorksheetFunction()) return Fail(Error::UnexpectedToken);
  CompileCall();
  out_.EmitToken(Opcode::Drop);
}

// Reads "name =", declaring a name that is new, and gives the variable's index.
std::optional<int> FormulaCompiler::CompileVariableAndEquals(Error unless_assigned) {
  const bool is_new = lexer_.kind() == TokenKind::UnknownName;
  const std::u16string_view name = lexer_.spelling();
  std::optional<int> variable = lexer_.token().index;
  if (!is_new && !lexer_.token().Is(NameKind::Variable)) Fail(Error::UnexpectedToken);
  if (lexer_.Next() != TokenKind::Equal) {
    Fail(is_new ? unless_assigned : Error::UnexpectedToken);
    return std::nullopt;
  }
  // The expression may use the variable, and its first token is read now.
  if (is_new) variable = CurrentWorkbook().task_variables.Declare(name);
  lexer_.Next(kBeforeExpression);
  return variable;
}

void FormulaCompiler::CompileAssignment() {
  const std::optional<int> variable = CompileVariableAndEquals(Error::UnknownName);
  if (!variable) return;
  CompileExpression();
  EmitIndexed(Opcode::StoreVariable, *variable);
}

// Reads a keyword and its condition, and gives the position of the jump taken when that is false.
int FormulaCompiler::CompileCondition(TokenKind optional_keyword) {
  lexer_.Next(kBeforeExpression);
  CompileExpression();
  Accept(optional_keyword);
  return EmitJump(Opcode::JumpIfFalse);
}

// The jump that ends a branch lands on the one that ends the next, so none has far to go.
void FormulaCompiler::CompileIfStatement() {
  std::optional<int> branch_end;
  do {
    const int test = CompileCondition(TokenKind::Then);
    CompileStatementList();
    if (branch_end) LandHere(*branch_end);
    branch_end.reset();
    if (lexer_.kind() == TokenKind::Elsif || lexer_.kind() == TokenKind::Else) {
      branch_end = EmitJump(Opcode::Jump);
    }
    LandHere(test);
  } while (lexer_.kind() == TokenKind::Elsif);

  if (branch_end && Accept(TokenKind::Else)) {
    CompileStatementList();
    LandHere(*branch_end);
  }
  Require(TokenKind::End, Error::UnexpectedToken);
}

void FormulaCompiler::CompileWhileStatement() {
  const int start = out_.length();
  const int test = CompileCondition(TokenKind::Do);
  CompileStatementList();
  const int back = EmitJump(Opcode::Jump);
  if (!ErrorStatus::IsPending()) out_.PatchJump(back, start);
  LandHere(test);
  Require(TokenKind::End, Error::UnexpectedToken);
}

void FormulaCompiler::CompileForStatement() {
  lexer_.Next();
  const std::optional<int> variable = CompileVariableAndEquals(Error::UnexpectedToken);
  if (!variable) return;
  CompileExpression();
  Require(TokenKind::To, Error::UnexpectedToken, kBeforeExpression);
  EmitIndexed(Opcode::StoreVariable, *variable);
  CompileExpression();
  if (Accept(TokenKind::Step, kBeforeExpression)) {
    CompileExpression();
  } else {
    out_.EmitNumber(1);
  }

  const LoopOperand loop{static_cast<uint16_t>(*variable)};
  const int test = out_.length();
  out_.Emit(Opcode::For, loop);
  CompileStatementList();
  Require(TokenKind::End, Error::UnexpectedToken);
  const int back = out_.length();
  out_.Emit(Opcode::Next, loop);
  if (!ErrorStatus::IsPending()) out_.PatchJump(back, test);
  LandHere(test);
}

}  // namespace qalt
