// The byte code of formulas, names, rules, tasks and edit scripts. It is postfix: each token is an
// opcode and its operands, little-endian and unaligned. Files hold it, so no number may change.
#pragma once

#include <array>
#include <cstdint>

namespace qalt {

// Beside each opcode: its operands, then its effect on the value stack. P is its own position.
enum class Opcode : uint8_t {
  End = 0,                   // -                  ends the run, or returns from a defined name
  Number = 1,                // double             -> number
  Call = 2,                  // u16 entry, u8 n    n arguments -> result (none from a primitive)
  Constant = 3,              // CellValue          -> a copy of it
  UInt16 = 4,                // u16                -> integer
  Add = 5,                   // -                  a b -> a + b
  Subtract = 6,              // -                  a b -> a - b
  Multiply = 7,              // -                  a b -> a * b
  Divide = 8,                // -                  a b -> a / b
  UnaryPlus = 9,             // -                  nothing
  Negate = 10,               // -                  a -> -a
  String = 11,               // i32 pool index     -> text
  LocalCellRef = 12,         // RefOperand         -> reference
  Int32 = 13,                // i32                -> integer
  LocalAreaRef = 14,         // AreaOperand        -> reference
  SheetCellRef = 15,         // SheetRefOperand    -> reference
  SheetAreaRef = 16,         // SheetRefOperand    -> reference
  Equal = 17,                // -                  a b -> a = b
  Less = 18,                 // -                  a b -> a < b
  Greater = 19,              // -                  a b -> a > b
  LessEqual = 20,            // -                  a b -> a <= b
  GreaterEqual = 21,         // -                  a b -> a >= b
  NotEqual = 22,             // -                  a b -> a <> b
  Concat = 23,               // -                  a b -> a & b
  Exponentiate = 24,         // -                  a b -> a ^ b
  Percent = 25,              // -                  a -> a / 100
  Parentheses = 26,          // -                  nothing; kept for the formula's text
  Error = 27,                // u16 code           -> the error value of its low byte
  Bool = 28,                 // u8                 -> logical
  DeletedSheetCellRef = 29,  // SheetRefOperand    -> !!Ref
  DeletedSheetAreaRef = 30,  // SheetRefOperand    -> !!Ref
  DeletedCellRef = 31,       // RefOperand         -> !!Ref
  DeletedAreaRef = 32,       // AreaOperand        -> !!Ref
  DateTime = 33,             // double             -> date
  Jump = 34,                 // i16 offset         goes to P + offset + 4
  JumpIfFalse = 35,          // i16 offset         logical -> ; if false goes to P + offset + 3
  Name = 36,                 // u16 name           -> the result of the name's code
  Drop = 37,                 // -                  a ->
  StoreVariable = 38,        // u16 variable       a ->
  LoadVariable = 39,         // u16 variable       -> its value
  CallTask = 40,             // u16 task           runs the task
  For = 41,                  // u16 variable, i16  end step -> end step; or, once the variable has
                             //                    passed the end, drops both, goes to P + offset
  Next = 42,                 // u16 variable, i16  adds the step to the variable, goes to P + offset
};

inline constexpr int kOpcodeCount = static_cast<int>(Opcode::Next) + 1;
inline constexpr int kInvalidOperandLength = 255;

// A compiled If jumps around its branches, and marks its call by adding this to the argument count.
inline constexpr int kCompiledIfBias = 10;
// Its call is reached only when the condition was false and there is no third argument: FALSE.
inline constexpr int kCompiledIfWithoutElseArguments = 2;

namespace detail {

constexpr int OperandLength(Opcode opcode) {
  using enum Opcode;
  switch (opcode) {
    case Bool: return 1;
    case UInt16:
    case Error:
    case Jump:
    case JumpIfFalse:
    case Name:
    case StoreVariable:
    case LoadVariable:
    case CallTask: return 2;
    case Call: return 3;
    case String:
    case Int32:
    case LocalCellRef:
    case DeletedCellRef:
    case For:
    case Next: return 4;
    case Number:
    case DateTime:
    case LocalAreaRef:
    case DeletedAreaRef: return 8;
    case Constant:
    case SheetCellRef:
    case SheetAreaRef:
    case DeletedSheetCellRef:
    case DeletedSheetAreaRef: return 12;
    default: return static_cast<int>(opcode) < kOpcodeCount ? 0 : kInvalidOperandLength;
  }
}

inline constexpr auto kOperandLengths = [] {
  std::array<uint8_t, UINT8_MAX + 1> lengths{};
  for (int byte = 0; byte <= UINT8_MAX; ++byte) lengths[byte] = OperandLength(Opcode(byte));
  return lengths;
}();

}  // namespace detail

constexpr int OpcodeOperandLength(Opcode opcode) {
  return detail::kOperandLengths[static_cast<int>(opcode)];
}

// What an opcode takes from the value stack and leaves on it, as its comment above says. A Call's
// depends on its operands, and End, Jump, For and Next also go elsewhere.
struct StackEffect {
  int pops = 0;
  int pushes = 0;
};

constexpr StackEffect OpcodeStackEffect(Opcode opcode) {
  using enum Opcode;
  switch (opcode) {
    case End:
    case Jump:
    case CallTask: return {0, 0};
    case Add:
    case Subtract:
    case Multiply:
    case Divide:
    case Equal:
    case Less:
    case Greater:
    case LessEqual:
    case GreaterEqual:
    case NotEqual:
    case Concat:
    case Exponentiate: return {2, 1};
    case UnaryPlus:
    case Negate:
    case Percent:
    case Parentheses: return {1, 1};
    case JumpIfFalse:
    case Drop:
    case StoreVariable: return {1, 0};
    case For:
    case Next: return {2, 2};
    default: return {0, 1};
  }
}

// How far past its own position the offset of a jumping opcode starts to count.
constexpr int JumpBase(Opcode opcode) {
  if (opcode == Opcode::Jump) return 4;
  return opcode == Opcode::JumpIfFalse ? 3 : 0;
}

// Where a jumping opcode keeps its offset, counting from its first operand byte.
constexpr int JumpOperandOffset(Opcode opcode) {
  return opcode == Opcode::For || opcode == Opcode::Next ? sizeof(uint16_t) : 0;
}

}  // namespace qalt
