// The two-operand operators, as the compiler reads them and formula text writes them.
#pragma once

#include <string_view>

#include "engine/compile/lexer.h"
#include "model/code/opcode.h"

namespace qalt {

// From the loosest to the tightest binding. Every two-operand level associates to the left.
enum class Precedence { Comparison, Concatenation, Additive, Multiplicative, Power, Percent };

constexpr Precedence Tighter(Precedence level) { return Precedence{static_cast<int>(level) + 1}; }

struct BinaryOperator {
  std::u16string_view text;
  TokenKind token;
  Opcode opcode;
  Precedence level;
};

inline constexpr BinaryOperator kBinaryOperators[] = {
    {u"=", TokenKind::Equal, Opcode::Equal, Precedence::Comparison},
    {u"<", TokenKind::Less, Opcode::Less, Precedence::Comparison},
    {u">", TokenKind::Greater, Opcode::Greater, Precedence::Comparison},
    {u"<=", TokenKind::LessEqual, Opcode::LessEqual, Precedence::Comparison},
    {u">=", TokenKind::GreaterEqual, Opcode::GreaterEqual, Precedence::Comparison},
    {u"<>", TokenKind::NotEqual, Opcode::NotEqual, Precedence::Comparison},
    {u"&", TokenKind::Ampersand, Opcode::Concat, Precedence::Concatenation},
    {u"+", TokenKind::Plus, Opcode::Add, Precedence::Additive},
    {u"-", TokenKind::Minus, Opcode::Subtract, Precedence::Additive},
    {u"*", TokenKind::Times, Opcode::Multiply, Precedence::Multiplicative},
    {u"/", TokenKind::Divide, Opcode::Divide, Precedence::Multiplicative},
    {u"^", TokenKind::Caret, Opcode::Exponentiate, Precedence::Power},
};

// Both give null for anything that is no such operator.
constexpr const BinaryOperator* FindOperator(TokenKind token) {
  for (const BinaryOperator& row : kBinaryOperators) {
    if (row.token == token) return &row;
  }
  return nullptr;
}
constexpr const BinaryOperator* FindOperator(Opcode opcode) {
  for (const BinaryOperator& row : kBinaryOperators) {
    if (row.opcode == opcode) return &row;
  }
  return nullptr;
}

}  // namespace qalt
