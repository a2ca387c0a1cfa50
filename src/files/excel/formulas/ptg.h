// The tokens ("parsed things") of Excel's formulas. Like our own code, they are postfix.
#pragma once

#include <cstdint>
#include <utility>

#include "files/excel/formulas/function_map.h"
#include "model/code/opcode.h"

namespace qalt {

// From Function on, a token comes in three classes; these are the reference class.
enum class Ptg : uint8_t {
  End = 0x00,
  Exp = 0x01,  // Stands for the shared or array formula of the cell that it names.
  Add = 0x03,
  Subtract = 0x04,
  Multiply = 0x05,
  Divide = 0x06,
  Power = 0x07,
  Concat = 0x08,
  Less = 0x09,
  LessEqual = 0x0A,
  Equal = 0x0B,
  GreaterEqual = 0x0C,
  Greater = 0x0D,
  NotEqual = 0x0E,
  UnaryPlus = 0x12,
  UnaryMinus = 0x13,
  Percent = 0x14,
  Parentheses = 0x15,
  String = 0x17,
  Attribute = 0x19,
  Error = 0x1C,
  Bool = 0x1D,
  Integer = 0x1E,
  Number = 0x1F,
  Function = 0x21,
  FunctionVar = 0x22,
  Name = 0x23,
  Ref = 0x24,
  Area = 0x25,
  RefErr = 0x2A,  // These two and the 3-D ones stand for deleted cells, with unused bytes.
  AreaErr = 0x2B,
  RefN = 0x2C,  // These two hold offsets where they are relative.
  AreaN = 0x2D,
  Ref3d = 0x3A,
  Area3d = 0x3B,
  RefErr3d = 0x3C,
  AreaErr3d = 0x3D,
};

// Where a formula stands. Only in a cell are the relative parts of all references positions.
enum class FormulaPlace { Cell, SharedCells, Name, Rule };

namespace ptg {

inline constexpr uint8_t kClassBits = 0x60;

// The flags of an Attribute.
inline constexpr uint8_t kVolatile = 0x01;
inline constexpr uint8_t kIf = 0x02;
inline constexpr uint8_t kSkip = 0x08;
inline constexpr uint8_t kSum = 0x10;
inline constexpr uint8_t kSpace = 0x40;

// In a reference's column word in BIFF8, and in its row word before that.
inline constexpr uint16_t kRowRelative = 0x8000;
inline constexpr uint16_t kColumnRelative = 0x4000;
inline constexpr int kShortRowCount = 0x4000;
inline constexpr int kLastShortRow = kShortRowCount - 1;

// Before BIFF8, unused bytes follow a name's index and the book of a 3-D reference.
inline constexpr int kOldNamePadding = 12;
inline constexpr int kNamePadding = 2;
inline constexpr int kOldSheetPadding = 8;

struct Operator {
  Ptg ptg;
  Opcode opcode;
  int operands;
};

inline constexpr Operator kOperators[] = {
    {Ptg::Add, Opcode::Add, 2},
    {Ptg::Subtract, Opcode::Subtract, 2},
    {Ptg::Multiply, Opcode::Multiply, 2},
    {Ptg::Divide, Opcode::Divide, 2},
    {Ptg::Power, Opcode::Exponentiate, 2},
    {Ptg::Concat, Opcode::Concat, 2},
    {Ptg::Less, Opcode::Less, 2},
    {Ptg::LessEqual, Opcode::LessEqual, 2},
    {Ptg::Equal, Opcode::Equal, 2},
    {Ptg::GreaterEqual, Opcode::GreaterEqual, 2},
    {Ptg::Greater, Opcode::Greater, 2},
    {Ptg::NotEqual, Opcode::NotEqual, 2},
    {Ptg::UnaryPlus, Opcode::UnaryPlus, 1},
    {Ptg::UnaryMinus, Opcode::Negate, 1},
    {Ptg::Percent, Opcode::Percent, 1},
    {Ptg::Parentheses, Opcode::Parentheses, 1},
};

}  // namespace ptg

constexpr uint8_t WithTokenClass(uint8_t token, TokenClass token_class) {
  return (token & ~ptg::kClassBits) | static_cast<uint8_t>(token_class);
}

constexpr Ptg FoldBiffTokenClass(uint8_t token) {
  return Ptg{token & ptg::kClassBits ? WithTokenClass(token, TokenClass::Reference) : token};
}

}  // namespace qalt
