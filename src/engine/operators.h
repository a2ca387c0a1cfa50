// What the operators of a formula do to the value stack.
#pragma once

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

// The same operators for two plain numbers.
inline double Calculate(Opcode opcode, double left, double right) {
  switch (opcode) {
    case Opcode::Add: return left + right;
    case Opcode::Subtract: return left - right;
    case Opcode::Multiply: return left * right;
    default: return left / right;
  }
}

inline bool Compare(Opcode opcode, double left, double right) {
  switch (opcode) {
    case Opcode::Less: return left < right;
    case Opcode::Greater: return left > right;
    case Opcode::LessEqual: return !(left > right);
    case Opcode::GreaterEqual: return !(left < right);
    case Opcode::NotEqual: return left != right;
    default: return left == right;
  }
}

}  // namespace qalt
