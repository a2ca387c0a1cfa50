// The functions that tell what kind of value something is, and the logical functions.
#include <cmath>

#include "engine/function_table.h"
#include "functions/families.h"
#include "functions/numeric.h"

namespace qalt {
namespace {

// ---- Kinds of values. To these an error value is an argument like any other.

template <CellValue (*kInspect)(const CellValue&)>
void Inspect(ValueStack& stack) {
  const OwnedValue value = stack.PopValue();
  // It is judged as a cell would hold it.
  const bool is_undefined = value->IsNumberOrDate() && !std::isfinite(value->number());
  PushResult(stack, kInspect(is_undefined ? CellValue::Error(ErrorValue::Num) : *value));
}

template <ValueKind kKind>
CellValue IsKind(const CellValue& value) {
  return CellValue::Logical(value.kind == kKind);
}

CellValue IsNonText(const CellValue& value) { return CellValue::Logical(!value.IsText()); }

void IsNA(ValueStack& stack) {
  PushResult(stack, CellValue::Logical(stack.PopErrorCode() == ErrorValue::NA));
}

void IsErr(ValueStack& stack) {
  const std::optional<ErrorValue> error = stack.PopErrorCode();
  PushResult(stack, CellValue::Logical(error && error != ErrorValue::NA));
}

void IsRef(ValueStack& stack) {
  PushResult(stack, CellValue::Logical(stack.PopRaw()->IsReference()));
}

CellValue N(const CellValue& value) {
  switch (value.kind) {
    case ValueKind::Number: return value;
    case ValueKind::Logical: return CellValue::Number(value.logical());
    case ValueKind::Error: return CellValue::Number(static_cast<int>(value.error()));
    default: return CellValue::Number(0);
  }
}

CellValue Type(const CellValue& value) {
  constexpr int kNumberType = 1;
  constexpr int kTextType = 2;
  constexpr int kLogicalType = 4;
  constexpr int kErrorType = 16;
  switch (value.kind) {
    case ValueKind::Text: return CellValue::Number(kTextType);
    case ValueKind::Logical: return CellValue::Number(kLogicalType);
    case ValueKind::Error: return CellValue::Number(kErrorType);
    default: return CellValue::Number(kNumberType);
  }
}

NumberResult NotAvailable() { return ErrorValue::NA; }

// ---- Logic

template <bool kValue>
CellValue Constant() {
  return CellValue::Logical(kValue);
}

CellValue Not(Logical argument) { return CellValue::Logical(argument == Logical::False); }

// One false argument decides And, and one true argument Or. A range counts as one value.
template <bool kDeciding>
void Connective(ValueStack& stack) {
  bool result = !kDeciding;
  for (int i = 0; i < stack.argument_count(); ++i) {
    if (stack.PopLogical() == kDeciding) result = kDeciding;
  }
  PushResult(stack, CellValue::Logical(result));
}

// The compiler turns If into jumps. This serves code that has all its arguments evaluated first.
void If(ValueStack& stack) {
  const OwnedValue otherwise =
      stack.argument_count() > 2 ? stack.PopRaw() : CellValue::Logical(false);
  const OwnedValue then = stack.PopRaw();
  const bool condition = stack.PopLogical();
  PushResult(stack, condition ? *then : *otherwise);
}

constexpr HandlerRow kRows[] = {
    {Function::IsBlank, Inspect<IsKind<ValueKind::Empty>>},
    {Function::IsError, Inspect<IsKind<ValueKind::Error>>},
    {Function::IsLogical, Inspect<IsKind<ValueKind::Logical>>},
    {Function::IsNumber, Inspect<IsKind<ValueKind::Number>>},
    {Function::IsText, Inspect<IsKind<ValueKind::Text>>},
    {Function::IsNonText, Inspect<IsNonText>},
    {Function::IsNA, IsNA},
    {Function::IsErr, IsErr},
    {Function::IsRef, IsRef},
    {Function::N, Inspect<N>},
    {Function::Type, Inspect<Type>},
    {Function::NA, Numeric<NotAvailable>},
    {Function::True, Numeric<Constant<true>>},
    {Function::False, Numeric<Constant<false>>},
    {Function::Not, Numeric<Not>},
    {Function::And, Connective<false>},
    {Function::Or, Connective<true>},
    {Function::If, If},
};

}  // namespace

void InstallInformationFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
