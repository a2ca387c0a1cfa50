/*
 * Builds compiled code in one growing block. The emitters pass their operands through EmitToken to
 * Append, which makes the buffer their owner; if it refuses, EmitToken releases them. An End
 * follows the last token at every step, so the contents can be walked and released at any time.
 * Running out of memory sets failed_, which turns tokens away until KeepWhole cuts back to a good
 * length or Free empties the buffer. Detach fills in the length header last.
 */
#include "model/code/code_buffer.h"

#include "model/foundation/doc_heap.h"

namespace qalt {
namespace {

constexpr int kSmallestGrowth = 2048;
constexpr int kLargestLength = INT_MAX / 2;

}  // namespace

CodeBuffer::CodeBuffer(CodeBuffer&& other) noexcept { *this = std::move(other); }

CodeBuffer& CodeBuffer::operator=(CodeBuffer&& other) noexcept {
  std::swap(block_, other.block_);
  std::swap(length_, other.length_);
  std::swap(capacity_, other.capacity_);
  std::swap(failed_, other.failed_);
  return *this;
}

bool CodeBuffer::Reserve(int bytes) {
  if (failed_) return false;
  if (!Grow(bytes)) return ErrorStatus::Set(Error::OutOfMemory);
  if (length_ == 0) Token(CodeBlock(block_).first_token()).SetOpcode(Opcode::End);
  return true;
}

bool CodeBuffer::KeepWhole(int length) {
  if (!failed_) return true;
  if (block_) {
    // The tokens that follow, up to the End, read as a block of their own.
    const CodeBlock rest(block_ + length);
    // The walk goes by opcodes up to the End and reads no length, so it does not matter that token
    // bytes lie where the header would be.
    rest.ReleaseOperands();
    Token(rest.first_token()).SetOpcode(Opcode::End);
  }
  length_ = length;
  failed_ = false;
  return false;
}

bool CodeBuffer::Grow(size_t more) {
  const size_t needed = CodeBlock::kHeaderSize + length_ + more + sizeof(Opcode::End);
  if (needed <= static_cast<size_t>(capacity_)) return true;
  // Growing by half of the length keeps repeated appends cheap. With 10000 bytes held and 100 more
  // wanted, needed is 10105 and the capacity 15105.
  const size_t capacity = needed + std::max(kSmallestGrowth, length_ / 2);
  void* grown = needed > kLargestLength ? nullptr : HeapReallocate(block_, capacity);
  if (!grown) return false;
  block_ = static_cast<uint8_t*>(grown);
  capacity_ = static_cast<int>(capacity);
  return true;
}

bool CodeBuffer::Append(Bytes tokens) {
  if (failed_) return false;
  failed_ = !Grow(tokens.size());
  if (failed_) return ErrorStatus::Set(Error::OutOfMemory);
  uint8_t* end = std::ranges::copy(tokens, CodeBlock(block_).first_token() + length_).out;
  // Ending the code at every step lets Free walk it.
  Token(end).SetOpcode(Opcode::End);
  length_ += static_cast<int>(tokens.size());
  return true;
}

void CodeBuffer::Append(CodeBuffer&& other) {
  failed_ = failed_ || other.failed_;
  const CodeBlock tokens(other.block_);
  if (tokens && Append(Bytes(tokens.first_token(), other.length_))) {
    // This buffer owns the operands now; an End in front keeps Free from releasing them a second
    // time.
    Token(tokens.first_token()).SetOpcode(Opcode::End);
  }
  other.Free();
}

void CodeBuffer::WriteAt(int position, Bytes bytes) {
  if (!failed_) std::ranges::copy(bytes, CodeBlock(block_).first_token() + position);
}

void CodeBuffer::PatchJump(int position, int target) {
  if (failed_) return;
  const Opcode opcode = Token(CodeBlock(block_).first_token() + position).opcode();
  // For a JumpIfFalse at 10 with target 30, the base is 3 and the offset 17.
  const int offset = target - position - JumpBase(opcode);
  if (!std::in_range<int16_t>(offset)) ErrorStatus::Set(Error::FormulaTooComplex);
  WriteAt(position + 1 + JumpOperandOffset(opcode), BytesOf(static_cast<int16_t>(offset)));
}

OwnedCode CodeBuffer::Detach() {
  OwnedCode code;
  // Appending nothing gives even an empty buffer a block with an End, and fails if an earlier
  // token was lost.
  if (Append(Bytes())) {
    const uint32_t length = length_ + sizeof(Opcode::End);
    StoreUnaligned(block_, length);
    code.block_ = static_cast<uint8_t*>(
        DocHeapShrink(std::exchange(block_, nullptr), CodeBlock::kHeaderSize + length));
  }
  Free();
  return code;
}

void CodeBuffer::Free() {
  CodeBlock(block_).ReleaseOperands();
  DocHeapFree(std::exchange(block_, nullptr));
  length_ = capacity_ = 0;
  failed_ = false;
}

void CodeBuffer::EmitToken(Opcode opcode, Bytes operand) {
  std::array<uint8_t, CodeBlock::kHeaderSize + kLongestToken + sizeof(Opcode::End)> storage{};
  const CodeBlock alone(storage.data());
  Token(alone.first_token()).SetOpcode(opcode);
  std::ranges::copy(operand, alone.first_token() + 1);
  // The zeroed storage leaves an End, opcode 0, after the token, so a refused one can be walked
  // and released as a block.
  if (!Append(Bytes(alone.first_token(), 1 + operand.size()))) alone.ReleaseOperands();
}

void CodeBuffer::EmitConstant(const CellValue& value) {
  const CellValue copy = OwnedValue(value).Release();
  // A script that lost a formula would destroy it.
  failed_ = failed_ || copy.kind != value.kind;
  Emit(Opcode::Constant, copy);
}

void CodeBuffer::EmitString(std::u16string_view text) {
  const int32_t index = StringPool().AddText(text);
  failed_ = failed_ || index == kNoBlob;
  Emit(Opcode::String, index);
}

void CodeBuffer::EmitStringWithLength(std::u16string_view text) {
  if (!text.empty()) EmitString(text);
  // The length goes last and so lies on top of the stack, where 0 tells that no text is below it.
  EmitInt32(static_cast<int32_t>(text.size()));
}

void CodeBuffer::EmitCall(FunctionIndex function, int argument_count) {
  std::array<uint8_t, OpcodeOperandLength(Opcode::Call)> operand{};
  StoreUnaligned(operand.data(), function.value());
  // SUM with two arguments gives the token bytes 2, 3, 0, 2: opcode, entry low and high, count.
  operand.back() = static_cast<uint8_t>(argument_count);
  EmitToken(Opcode::Call, operand);
}

}  // namespace qalt
