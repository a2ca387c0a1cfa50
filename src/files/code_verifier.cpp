#include "files/code_verifier.h"

#include <algorithm>
#include <vector>

#include "engine/function_table.h"
#include "model/code/code_block.h"

namespace qalt {
namespace {

bool IsSoundCall(Token call) {
  if (!call.function().IsWorksheetFunction()) return false;
  const FunctionEntry& entry = GetFunctionEntry(call.function());
  int count = call.argument_count();
  if (call.function() == Function::If && count >= kCompiledIfBias) count -= kCompiledIfBias;
  return count >= entry.min_arguments && count <= entry.max_arguments;
}

bool IsPlainValue(ValueKind kind) {
  using enum ValueKind;
  return kind == Empty || kind == Logical || kind == Error || kind == Number || kind == Integer ||
         kind == DateTime;
}

bool HasSoundOperands(Token token, const CodeLimits& limits) {
  switch (token.opcode()) {
    case Opcode::Call: return IsSoundCall(token);
    case Opcode::Constant: return IsPlainValue(token.operand<CellValue>().kind);
    case Opcode::String:
      return token.operand<int32_t>() >= kNoBlob && token.operand<int32_t>() < limits.strings;
    case Opcode::Name: return token.operand<uint16_t>() < limits.names;
    case Opcode::SheetCellRef:
    case Opcode::SheetAreaRef: {
      // A sheet that does not exist is no fault: the reference then gives !!Ref.
      const auto operand = token.operand<SheetRefOperand>();
      return (operand.kind == ValueKind::SheetCellRef || operand.kind == ValueKind::SheetAreaRef) &&
             (operand.book == 0 || operand.book < limits.books);
    }
    case Opcode::Drop:
    case Opcode::StoreVariable:
    case Opcode::LoadVariable:
    case Opcode::CallTask:
    case Opcode::For:
    case Opcode::Next: return false;
    default: return OpcodeOperandLength(token.opcode()) != kInvalidOperandLength;
  }
}

}  // namespace

bool VerifyFormulaCode(Bytes tokens, const CodeLimits& limits) {
  std::vector<bool> is_target;  // By position, once there is a jump.
  const auto enters = [&](size_t start, size_t end) {
    if (is_target.empty()) return false;
    return std::find(is_target.begin() + start + 1, is_target.begin() + end, true) !=
           is_target.begin() + end;
  };

  for (size_t at = 0; at < tokens.size();) {
    const Token token(const_cast<uint8_t*>(&tokens[at]));
    const size_t end = at + token.size();
    if (token.opcode() == Opcode::End) return end == tokens.size();
    if (end > tokens.size() || !HasSoundOperands(token, limits)) return false;

    if (token.opcode() == Opcode::Jump || token.opcode() == Opcode::JumpIfFalse) {
      const int distance = token.JumpDistance();
      if (distance <= 0 || at + distance >= tokens.size()) return false;
      is_target.resize(tokens.size());
      is_target[at + distance] = true;
    }
    if (enters(at, end)) return false;
    at = end;
  }
  return false;
}

}  // namespace qalt
