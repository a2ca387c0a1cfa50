// The correspondence between Excel's built-in functions and the function table.
#pragma once

#include <array>
#include <cstdint>

#include "model/code/function_id.h"

namespace qalt {

// How Excel is to hand an operand to what consumes it. The numbers are a token's class bits.
enum class TokenClass : uint8_t { Reference = 0x20, Value = 0x40, Array = 0x60 };

struct ExcelFunction {
  // The count of a call whose token carries none.
  int ImpliedArgumentCount() const;
  // Whether Excel expects the count in the token.
  bool HasVariableArgumentCount() const;
  bool MayReturnReference() const;
  TokenClass ClassOfArgument(int index) const;

  uint16_t number;
  Function function;
  // Of the first, the second and every further argument.
  std::array<TokenClass, 3> classes = {TokenClass::Value, TokenClass::Value, TokenClass::Value};
};

// Null for a function that the other side lacks.
const ExcelFunction* FindExcelFunctionByNumber(int number);
const ExcelFunction* FindExcelFunction(FunctionIndex function);

}  // namespace qalt
