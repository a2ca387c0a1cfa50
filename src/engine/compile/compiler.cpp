/*
 * Compiles a formula or task in one pass by recursive descent, writing each operand before the
 * operator or call that uses it. Compile reads the first token and picks the starting rule; from
 * there each rule begins on its own first token and leaves the lexer on the one after its text.
 * Errors travel through ErrorStatus rather than return values, so the rules run on to their ends
 * after a failure. CompileToCode and CompileFormula wrap this for callers that want finished code
 * or a formula value.
 */
#include "engine/compile/compiler.h"

#include <vector>

#include "engine/compile/operator_syntax.h"
#include "engine/function_table.h"
#include "model/foundation/scoped_value.h"

namespace qalt {

std::optional<int> FormulaCompiler::Compile(std::u16string_view text, CodeBuffer& out,
                                            CellOrigin origin, CompileMode mode) {
  if (text.starts_with(u'=')) text.remove_prefix(1);
  FormulaCompiler compiler(text, out, origin, mode);
  compiler.lexer_.Next();
  if (mode == CompileMode::Task) {
    compiler.CompileStatementList();
  } else {
    compiler.CompileExpression();
  }
  // Catches text left over after a complete expression, such as the second number in "1 2".
  if (compiler.lexer_.kind() != TokenKind::EndOfText) compiler.Fail(Error::UnexpectedToken);
  if (!ErrorStatus::IsPending()) return std::nullopt;
  return compiler.lexer_.token_start();
}

FormulaCompiler::FormulaCompiler(std::u16string_view text, CodeBuffer& out, CellOrigin origin,
                                 CompileMode mode)
    : out_(out),
      lexer_(text, mode == CompileMode::Task ? Lexer::Mode::Task : Lexer::Mode::Formula, origin),
      mode_(mode) {}

void FormulaCompiler::CompileExpression() { CompileLevel(Precedence::Comparison); }

// Each level reads its operands one level tighter and loops over its own operators, so equal ones
// group from the left: "8-3-2" gives 8, 3, subtract, 2, subtract. An operator of a looser level is
// left for the caller's loop.
void FormulaCompiler::CompileLevel(Precedence level) {
  if (level == Precedence::Percent) {
    // A sign binds tighter than a percent: "-5%" gives 5, Negate, Percent.
    CompileUnary();
    while (Accept(TokenKind::Percent)) out_.EmitToken(Opcode::Percent);
    return;
  }
  CompileLevel(Tighter(level));
  while (const BinaryOperator* op = FindOperator(lexer_.kind())) {
    if (op->level != level) break;
    lexer_.Next();
    CompileLevel(Tighter(level));
    out_.EmitToken(op->opcode);
  }
}

// Parentheses, arguments and repeated signs all come through here, so this one count limits the
// depth of recursion for them all. ScopedValue puts the old depth back on return.
void FormulaCompiler::CompileUnary() {
  const ScopedValue deeper(nesting_, nesting_ + 1);
  if (!CheckNesting()) return;
  const bool negative = Accept(TokenKind::Minus);
  if (!negative && !Accept(TokenKind::Plus)) return CompilePrimary();
  CompileUnary();
  out_.EmitToken(negative ? Opcode::Negate : Opcode::UnaryPlus);
}

void FormulaCompiler::CompilePrimary() {
  const Lexeme& token = lexer_.token();
  const CellValue& constant = token.constant;
  // Cases that break have used only the current token and share the Next at the end. Those that
  // return have already moved on, and another Next would skip a token.
  switch (token.kind) {
    case TokenKind::Number: out_.EmitNumber(constant.number()); break;
    case TokenKind::Logical: out_.Emit(Opcode::Bool, uint8_t{constant.logical()}); break;
    case TokenKind::DateTime: out_.Emit(Opcode::DateTime, constant.number()); break;
    case TokenKind::Error: out_.Emit(Opcode::Error, static_cast<uint16_t>(constant.error())); break;
    case TokenKind::Text: out_.EmitString(token.text); break;
    case TokenKind::Cell: out_.Emit(Opcode::LocalCellRef, token.area.first); break;
    case TokenKind::Area: out_.Emit(Opcode::LocalAreaRef, token.area); break;
    case TokenKind::Open: {
      const ScopedValue inside(open_parentheses_, open_parentheses_ + 1);
      lexer_.Next();
      CompileExpression();
      Require(TokenKind::Close, Error::ClosingParenthesisMissing);
      // The order of the code already expresses the grouping; this token records that parentheses
      // were written.
      return out_.EmitToken(Opcode::Parentheses);
    }
    case TokenKind::Name: return CompileName();
    case TokenKind::UnknownName: return Fail(Error::UnknownName);
    case TokenKind::Close: return Fail(Error::RedundantParenthesis);
    case TokenKind::EndOfText: return Fail(Error::UnexpectedEnd);
    default: return Fail(Error::UnexpectedToken);
  }
  lexer_.Next();
}

void FormulaCompiler::CompileName() {
  const Lexeme& token = lexer_.token();
  switch (token.name_kind) {
    case NameKind::Function: return CompileCall();
    case NameKind::Sheet: return CompileSheetReference();
    case NameKind::DefinedName: EmitIndexed(Opcode::Name, token.index); break;
    case NameKind::Variable:
      if (mode_ != CompileMode::Task) return Fail(Error::UnexpectedToken);
      EmitIndexed(Opcode::LoadVariable, token.index);
      break;
    case NameKind::Task:  // It has no value, so the expression ends before it.
      return Fail(open_parentheses_ > 0 ? Error::ClosingParenthesisMissing
                                        : Error::UnexpectedToken);
  }
  lexer_.Next();
}

void FormulaCompiler::CompileSheetReference() {
  const Lexeme& token = lexer_.token();
  // Copied before Next, because `token` refers to the lexer's current token and describes the cell
  // or area once the "!" is passed.
  SheetRefOperand operand{.book = static_cast<uint8_t>(token.book),
                          .first_sheet = static_cast<uint8_t>(token.first_sheet),
                          .last_sheet = static_cast<uint8_t>(token.last_sheet)};
  lexer_.Next();
  Require(TokenKind::Exclamation, Error::ExclamationMarkExpected);
  const bool is_area = token.kind == TokenKind::Area;
  if (!is_area && token.kind != TokenKind::Cell) return Fail(Error::ReferenceExpectedAfterSheet);
  operand.kind = is_area ? ValueKind::SheetAreaRef : ValueKind::SheetCellRef;
  operand.area = token.area;
  out_.Emit(is_area ? Opcode::SheetAreaRef : Opcode::SheetCellRef, operand);
  lexer_.Next();
}

// If(c, a, b) becomes: c, JumpIfFalse, a, Jump, b, Jump, Call. Both Jumps pass the call, which so
// runs only to give FALSE when there is no b.
void FormulaCompiler::CompileCall() {
  const FunctionIndex function(lexer_.token().index);
  const bool is_command = !function.IsWorksheetFunction();
  // In a formula a command is reported as if its name did not exist.
  if (is_command && mode_ != CompileMode::Task) return Fail(Error::UnknownName);
  const FunctionEntry& entry = GetFunctionEntry(function);
  const auto comments = is_command ? Lexer::Comments::NotAllowed : Lexer::Comments::Allowed;
  const bool is_if = function == Function::If;
  const ScopedValue inside(open_parentheses_, open_parentheses_ + 1);

  lexer_.Next();
  Require(TokenKind::Open, Error::OpeningParenthesisMissing, comments);
  int count = 0;
  std::vector<int> jumps;  // One after each argument of an If.
  if (lexer_.kind() != TokenKind::Close) {
    do {
      CompileExpression();
      ++count;
      // In a do-while, continue still runs the condition, so the separator is consumed.
      if (!is_if) continue;
      jumps.push_back(EmitJump(count == 1 ? Opcode::JumpIfFalse : Opcode::Jump));
      // The Jump after the second argument is already out, so a false condition lands beyond it:
      // on the third argument, or on the call if there is none.
      if (count == 2) LandHere(jumps.front());
    } while (Accept(TokenKind::Separator, comments));
  }
  if (count < entry.min_arguments) return Fail(Error::FewArguments);
  if (count > entry.max_arguments) return Fail(Error::TooManyArguments);
  Require(TokenKind::Close, Error::ClosingParenthesisMissing);

  out_.EmitCall(function, is_if ? count + kCompiledIfBias : count);
  // Starts at 1 because the first jump was landed in the loop. It must follow EmitCall, so that
  // the target lies past the call.
  for (size_t branch = 1; branch < jumps.size(); ++branch) LandHere(jumps[branch]);
}

void FormulaCompiler::Fail(Error error) {
  // The error is set before Next, which then reports the end of the text.
  ErrorStatus::Set(error);
  lexer_.Next();
}

bool FormulaCompiler::Accept(TokenKind kind, Lexer::Comments comments) {
  if (lexer_.kind() != kind) return false;
  lexer_.Next(comments);
  return true;
}

void FormulaCompiler::Require(TokenKind kind, Error otherwise, Lexer::Comments comments) {
  if (!Accept(kind, comments)) Fail(otherwise);
}

bool FormulaCompiler::CheckNesting() {
  constexpr int kMaxNesting = 256;
  if (nesting_ > kMaxNesting) Fail(Error::FormulaTooComplex);
  return nesting_ <= kMaxNesting;
}

void FormulaCompiler::EmitIndexed(Opcode opcode, int index) {
  // The operand has 16 bits: 65535 still fits, while 65536 would wrap to 0.
  if (index > UINT16_MAX) return Fail(Error::FormulaTooComplex);
  out_.Emit(opcode, static_cast<uint16_t>(index));
}

int FormulaCompiler::EmitJump(Opcode opcode) {
  // The position is taken before emitting, so it is that of the jump itself, where PatchJump later
  // replaces the 0.
  const int position = out_.length();
  out_.Emit(opcode, int16_t{0});
  return position;
}

void FormulaCompiler::LandHere(int jump) {
  if (!ErrorStatus::IsPending()) out_.PatchJump(jump, out_.length());
}

OwnedCode CompileToCode(std::u16string_view text, CellOrigin origin) {
  CodeBuffer buffer;
  // Compile gives a position on failure and nothing on success, so a result that is present, even
  // position 0, means there is no code to return.
  return FormulaCompiler::Compile(text, buffer, origin) ? OwnedCode() : buffer.Detach();
}

std::optional<OwnedValue> CompileFormula(std::u16string_view text, CellOrigin origin) {
  OwnedCode code = CompileToCode(text, origin);
  // Moving the code to the pool leaves only its index to put in the formula. kNoBlob covers both
  // text that did not compile and a move that failed.
  const int index = code ? std::move(code).MoveToPool() : kNoBlob;
  if (index == kNoBlob) return std::nullopt;
  OwnedValue formula = FormulaCell::Create(index, origin);
  if (!formula->IsFormula()) return std::nullopt;
  return formula;
}

}  // namespace qalt
