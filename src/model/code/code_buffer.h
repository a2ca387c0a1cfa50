// The buffer in which the compiler, the edit commands and the file readers emit code.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/code/code_block.h"
#include "model/code/function_id.h"

namespace qalt {

// Owns the operands of the tokens in it until they are detached. Once memory has run out it drops
// whatever is emitted, and detaches nothing. It must not outlive the workbook.
class CodeBuffer {
 public:
  static constexpr int kLongestToken = 1 + sizeof(CellValue);

  CodeBuffer() = default;
  CodeBuffer(CodeBuffer&& other) noexcept;
  CodeBuffer& operator=(CodeBuffer&& other) noexcept;
  ~CodeBuffer() { Free(); }

  // The bytes written so far, which is the position of the next token.
  int length() const { return length_; }

  // Appends whole tokens and takes over their operands, unless memory runs out.
  bool Append(Bytes tokens);
  // Moves the other buffer's tokens to the end of this one.
  void Append(CodeBuffer&& other);
  void WriteAt(int position, Bytes bytes);
  // Makes room for so many more bytes, so that appending them cannot run out of memory. False,
  // with the buffer as it was, when it could not.
  bool Reserve(int bytes);
  // Where anything emitted since the buffer had this length was lost, drops the rest of it too, so
  // that the buffer holds whole pieces and takes more again. False when it did.
  bool KeepWhole(int length);
  // Points the jumping token at `position` to `target`. Too far is Error::FormulaTooComplex.
  void PatchJump(int position, int target);

  // Ends the code and hands it over, leaving the buffer empty.
  OwnedCode Detach();
  // Discards the code, releasing its operands.
  void Free();

  void EmitToken(Opcode opcode, Bytes operand = {});
  template <typename Operand>
  void Emit(Opcode opcode, const Operand& operand) {
    EmitToken(opcode, BytesOf(operand));
  }
  void EmitUInt16(int value) { Emit(Opcode::UInt16, static_cast<uint16_t>(value)); }
  void EmitInt32(int32_t value) { Emit(Opcode::Int32, value); }
  void EmitNumber(double value) { Emit(Opcode::Number, value); }
  // A copy of the value.
  void EmitConstant(const CellValue& value);
  void EmitString(std::u16string_view text);
  // The text unless it is empty, then its length.
  void EmitStringWithLength(std::u16string_view text);
  void EmitCall(FunctionIndex function, int argument_count);

  // The pieces of edit scripts, defined in engine/.
  void EmitCall(Primitive primitive);
  // Four integers, as ValueStack::PopArea takes them.
  void EmitRange(const CellRange& range);
  // Code that returns to the active sheet and selects the range, by default the one selected now.
  void EmitSelect(std::optional<CellRange> range = std::nullopt);
  // Code that puts the selected range back as it is now.
  void EmitRangeSnapshot();

 private:
  // Makes room for so many more bytes.
  bool Grow(size_t more);

  uint8_t* block_ = nullptr;  // Laid out as a CodeBlock, with room for its End.
  int length_ = 0;
  int capacity_ = 0;
  bool failed_ = false;
};

}  // namespace qalt
