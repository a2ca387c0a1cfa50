// What the operators of a formula do to the value stack.
#pragma once

#include <optional>

#include "engine/value_stack.h"
#include "model/code/opcode.h"

namespace qalt {

// Add, Subtract, Multiply or Divide. The result is a date when either operand is one.
void ApplyArithmetic(ValueStack& stack, Opcode opcode);
// Any of the six comparisons. The kind of the right operand decides how they compare.
void ApplyComparison(ValueStack& stack, Opcode opcode);
void ApplyNegate(ValueStack& stack);
void ApplyPercent(ValueStack& stack);
void ApplyPowerOperator(ValueStack& stack);
void ApplyConcat(ValueStack& stack);

// The result of an arithmetic operator or a comparison for two plain numbers.
inline CellValue OperateOnNumbers(Opcode opcode, double left, double right) {
  switch (opcode) {
    case Opcode::Add: return CellValue::Number(left + right);
    case Opcode::Subtract: return CellValue::Number(left - right);
    case Opcode::Multiply: return CellValue::Number(left * right);
    case Opcode::Divide:
      return right == 0 ? CellValue::Error(ErrorValue::Div0) : CellValue::Number(left / right);
    case Opcode::Less: return CellValue::Logical(left < right);
    case Opcode::Greater: return CellValue::Logical(left > right);
    case Opcode::LessEqual: return CellValue::Logical(!(left > right));
    case Opcode::GreaterEqual: return CellValue::Logical(!(left < right));
    case Opcode::NotEqual: return CellValue::Logical(left != right);
    default: return CellValue::Logical(left == right);
  }
}

}  // namespace qalt
