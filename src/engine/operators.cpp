/*
 * Carries out formula operators on the value stack: each function pops its operands, the right one
 * first because it lies on top, and pushes one result. Operands are all popped before pending
 * errors are looked at, so a failed conversion leaves no operand behind. Comparisons first reduce
 * both operands to two numbers, whatever their kinds, and then share one numeric test.
 */
#include "engine/operators.h"

#include <cmath>

#include "model/foundation/numbers.h"
#include "model/foundation/text.h"

namespace qalt {
namespace {

// Two numbers that compare as the operands of a comparison do.
struct Comparands {
  double left = 0;
  double right = 0;
};
constexpr Comparands kUnordered{NAN, NAN};

// Against an empty value, any other counts as its kind's own zero.
Comparands PopAgainstEmpty(ValueStack& stack) {
  stack.Drop();
  const CellValue& left = stack.DerefTop();
  // A text only has to differ from the right side's 0: "abc" becomes 1, so it is unequal to an
  // empty value and greater, while an empty text equals it.
  if (left.IsText()) return {stack.PopRaw()->GetString().empty() ? 0.0 : 1.0};
  const bool is_error = left.IsError();
  const double number = stack.PopNumber();
  return is_error ? kUnordered : Comparands{number};
}

// Nothing when a pending error is to be the result.
std::optional<Comparands> PopComparands(ValueStack& stack, bool tests_equality) {
  Comparands comparands;
  switch (stack.DerefTop().kind) {
    case ValueKind::Empty: return PopAgainstEmpty(stack);
    case ValueKind::Error:
      stack.SetPendingError(stack.Top().error());
      stack.Drop(2);
      return kUnordered;
    case ValueKind::Logical:
      comparands.right = stack.PopLogical();
      comparands.left = stack.PopLogical();
      break;
    case ValueKind::Text: {
      const OwnedValue right = stack.PopStringIndex();
      // The order of the texts becomes the left number and `right` stays 0, so testing the one
      // against the other answers all six comparisons.
      comparands.left = CompareNoCase(stack.PopStringIndex()->GetString(), right->GetString());
      break;
    }
    default:
      comparands.right = stack.PopNumber();
      comparands.left = stack.PopNumber();
      // A text that is no number is simply not equal to one.
      if (tests_equality && stack.pending_error() == ErrorValue::Val) {
        stack.ClearPendingError();
        // NaN makes Equal false and NotEqual true. An ordering such as "abc" < 5 does not come
        // here and keeps its error.
        return kUnordered;
      }
  }
  return stack.pending_error() ? std::nullopt : std::optional(comparands);
}

}  // namespace

void ApplyArithmetic(ValueStack& stack, Opcode opcode) {
  // The kind must be read before the pop, which leaves a bare number. The left operand is on top
  // only after the right one is gone.
  const bool right_is_date = stack.DerefTop().IsDateTime();
  const double right = stack.PopNumber();
  const bool left_is_date = stack.DerefTop().IsDateTime();
  const double left = stack.PopNumber();
  if (!stack.CheckPendingError()) return;
  if (opcode == Opcode::Divide && right == 0) return stack.PushError(ErrorValue::Div0);
  const double result = Calculate(opcode, left, right);
  left_is_date || right_is_date ? stack.PushDateNumber(result) : stack.PushNumber(result);
}

void ApplyComparison(ValueStack& stack, Opcode opcode) {
  const bool tests_equality = opcode == Opcode::Equal || opcode == Opcode::NotEqual;
  if (const std::optional<Comparands> comparands = PopComparands(stack, tests_equality)) {
    stack.PushLogical(Compare(opcode, comparands->left, comparands->right));
  } else {
    stack.CheckPendingError();
  }
}

void ApplyNegate(ValueStack& stack) {
  const bool is_date = stack.DerefTop().IsDateTime();
  // Subtracting from 0 keeps zero positive, where a unary minus would make it -0.
  const double negated = 0 - stack.PopNumber();
  if (!stack.CheckPendingError()) return;
  is_date ? stack.PushDateNumber(negated) : stack.PushNumber(negated);
}

void ApplyPercent(ValueStack& stack) {
  const double number = stack.PopNumber();
  if (stack.CheckPendingError()) stack.PushNumber(number / kPercentPerWhole);
}

void ApplyPowerOperator(ValueStack& stack) {
  const double exponent = stack.PopNumber();
  const double base = stack.PopNumber();
  if (!stack.CheckPendingError()) return;
  // std::pow would give 1 for 0^0 and infinity for 0^-1; here they become Num and Div0.
  if (base == 0 && exponent <= 0) {
    stack.PushError(exponent == 0 ? ErrorValue::Num : ErrorValue::Div0);
  } else {
    stack.PushNumber(std::pow(base, exponent));
  }
}

void ApplyConcat(ValueStack& stack) {
  const OwnedValue right = stack.PopStringIndex();
  std::u16string text = stack.PopStringCopy();
  if (stack.CheckPendingError()) stack.PushText(text.append(right->GetString()));
}

}  // namespace qalt
