// From compiled code back to the text of a formula.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/code/code_block.h"

namespace qalt {

enum class Precedence;

// Walks the postfix code backwards and builds the text from right to left. The text compiles to
// code of the same meaning or, where the code has no text, not at all.
class FormulaTextWriter {
 public:
  static constexpr size_t kMaxLength = 999;

  // The text, with its "=", of the code as it reads at `origin`. A formula that is longer than
  // `max_length` (by default too long for the editor) is Error::FormulaTooComplex, and its text is
  // then incomplete.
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
  enum class Piece { Operand, Joint };  // A joint is an operator or a separator.
  enum class Cut { None, ToFit };
  // Each text is one whole token, or more.
  void Prepend(std::u16string_view text, Piece piece = Piece::Operand);
  // Writes "!!Err" in place of all that is left.
  void GiveUp(Cut cut = Cut::None);

  std::vector<Token> tokens_;  // Those still to be written; the last is the current one.
  CellOrigin origin_;
  size_t max_length_;
  std::u16string text_;
  // The lengths of the text at which a token begins it, and whether that token is a joint.
  struct Start {
    size_t length;
    bool is_joint;
  };
  std::vector<Start> starts_;
  int depth_ = 0;
  bool gave_up_ = false;
};

}  // namespace qalt
