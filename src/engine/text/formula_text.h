// From compiled code back to the text of a formula.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/value_stack.h"
#include "model/code/code_block.h"

namespace qalt {

enum class Precedence;

// Walks the postfix code backwards and builds the text from right to left. The text compiles to
// code of the same meaning or, where the code has no text, not at all.
class FormulaTextWriter {
 public:
  // As long as a text value may be, which is far more than any typed formula can come to.
  static constexpr size_t kMaxLength = kMaxTextLength;
  // Operands within operands; any typed formula nests less.
  static constexpr int kMaxDepth = 999;

  // The text, with its "=", of the code as it reads at `origin`. Code whose text would be longer
  // than `max_length`, or nest deeper than kMaxDepth, is Error::FormulaTooComplex and has no text:
  // the result is empty.
  static std::u16string Write(CodeBlock code, CellOrigin origin, size_t max_length = kMaxLength);

 private:
  FormulaTextWriter(CodeBlock code, CellOrigin origin, size_t max_length);

  // Each of these writes the operand that ends at the current token, and steps to the one before.
  void Comparison();
  void Concatenation();
  void Additive();
  void Multiplicative();
  void Power();
  void Percent();
  void Unary();
  void Primary();

  void Chain(Precedence level, void (FormulaTextWriter::*operand)());
  void Parenthesized();
  void Call(Token call);
  void Number(std::u16string_view digits);
  std::u16string CornerText(RefOperand corner) const;
  std::u16string AreaText(AreaOperand area) const;
  static std::u16string SheetPrefixText(const SheetRefOperand& operand);

  // End when no token is left.
  Opcode opcode() const { return tokens_.empty() ? Opcode::End : tokens_.back().opcode(); }
  void PrevToken() { tokens_.pop_back(); }
  void Prepend(std::u16string_view text);
  // Writes "!!Err" in place of all that is left.
  void GiveUp();
  void TooComplex();

  std::vector<Token> tokens_;  // Those still to be written; the last is the current one.
  CellOrigin origin_;
  size_t max_length_;
  std::u16string reversed_;  // The text so far, from its last character to its first.
  int depth_ = 0;
  bool gave_up_ = false;
  bool is_too_complex_ = false;
};

}  // namespace qalt
