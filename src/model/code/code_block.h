// Blocks of compiled code, and the one walker under every pass over their tokens.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "model/code/function_id.h"
#include "model/code/opcode.h"
#include "model/code/reference_operand.h"
#include "model/foundation/bytes.h"

namespace qalt {

// Points at one token of a block.
class Token {
 public:
  explicit Token(uint8_t* at) : at_(at) {}

  uint8_t* address() const { return at_; }
  Opcode opcode() const { return static_cast<Opcode>(*at_); }
  int size() const { return 1 + OpcodeOperandLength(opcode()); }

  // The operand that starts `offset` bytes after the opcode byte.
  template <typename T>
  T operand(int offset = 0) const {
    return LoadUnaligned<T>(at_ + 1 + offset);
  }
  template <typename T>
  void SetOperand(const T& value, int offset = 0) const {
    StoreUnaligned(at_ + 1 + offset, value);
  }
  // The new opcode must take operands of the same length.
  void SetOpcode(Opcode opcode) const { *at_ = static_cast<uint8_t>(opcode); }

  // Of a Call.
  FunctionIndex function() const { return FunctionIndex(operand<uint16_t>()); }
  int argument_count() const { return operand<uint8_t>(sizeof(uint16_t)); }

  // Of a Jump, JumpIfFalse, For or Next: how far its target is from the token.
  int JumpDistance() const {
    return JumpBase(opcode()) + operand<int16_t>(JumpOperandOffset(opcode()));
  }

  // A jump of a compiled If, the only jumps that formula code has.
  bool IsIfJump() const { return opcode() == Opcode::Jump || opcode() == Opcode::JumpIfFalse; }
  bool IsSheetReference() const {
    return opcode() == Opcode::SheetCellRef || opcode() == Opcode::SheetAreaRef;
  }
  // A reference to cells that were deleted, which gives !!Ref; the sheet forms still name sheets.
  bool IsDeletedSheetReference() const {
    return opcode() == Opcode::DeletedSheetCellRef || opcode() == Opcode::DeletedSheetAreaRef;
  }
  bool IsDeletedReference() const {
    return IsDeletedSheetReference() || opcode() == Opcode::DeletedCellRef ||
           opcode() == Opcode::DeletedAreaRef;
  }
  // The cells that a reference token names in code at `origin`. Nothing for any other token, a
  // deleted reference included.
  std::optional<ReferenceArea> ResolveReference(CellOrigin origin) const;

 private:
  uint8_t* at_;
};

// Old index to new, for code that comes from another workbook. An empty map changes nothing.
struct CodeMaps {
  std::span<const int> strings;
  std::span<const int> names;
  std::span<const int> books;
};

// Points at a block: a 32-bit length, then that many bytes of tokens, the last being End. It owns
// nothing, and may be absent. Code from a file must be verified before it is walked or run.
//
//   for (const Token token : block) ...
class CodeBlock {
 public:
  static constexpr int kHeaderSize = sizeof(uint32_t);

  class Iterator {
   public:
    explicit Iterator(uint8_t* at) : at_(at) {}
    Token operator*() const { return Token(at_); }
    Iterator& operator++() {
      at_ += Token(at_).size();
      return *this;
    }
    bool operator!=(std::default_sentinel_t) const {
      return at_ && Token(at_).opcode() != Opcode::End;
    }

   private:
    uint8_t* at_;
  };

  CodeBlock() = default;
  explicit CodeBlock(uint8_t* block) : block_(block) {}

  explicit operator bool() const { return block_; }
  int length() const { return block_ ? LoadUnaligned<int32_t>(block_) : 0; }
  uint8_t* first_token() const { return block_ ? block_ + kHeaderSize : nullptr; }
  // The tokens with their End, and the whole block with its length too.
  Bytes code() const { return Bytes(first_token(), length()); }
  Bytes bytes() const { return Bytes(block_, block_ ? kHeaderSize + length() : 0); }

  // Every token but the End.
  Iterator begin() const { return Iterator(first_token()); }
  std::default_sentinel_t end() const { return {}; }

  // A block owns what its String and Constant tokens hold. A bytewise copy of it becomes a second
  // owner through AddRefOperands.
  void ReleaseOperands() const;
  void AddRefOperands() const;

  // Rewrites a bytewise copy that is about to be written: texts get the string pool's save indices
  // and, if asked, books and names get theirs.
  void PrepareForSave(bool also_books_and_names) const;
  // Makes a block that was just read the owner of its texts, mapping its indices, which must lie
  // within the maps. Returns whether it calls a volatile function.
  bool RemapAfterLoad(const CodeMaps& maps = {}) const;

  // Byte for byte.
  bool Equals(CodeBlock other) const;

 protected:
  uint8_t* block_ = nullptr;
};

// A block on the document heap that copies and frees itself, operands included. It is absent when
// memory ran out, and must not outlive the workbook.
class OwnedCode : public CodeBlock {
 public:
  OwnedCode() = default;
  // Becomes a copy of the block, and a second owner of its operands.
  explicit OwnedCode(CodeBlock block);
  OwnedCode(const OwnedCode& other) : OwnedCode(static_cast<CodeBlock>(other)) {}
  OwnedCode(OwnedCode&& other) noexcept : CodeBlock(std::exchange(other.block_, nullptr)) {}
  OwnedCode& operator=(OwnedCode other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~OwnedCode();

  // A block of these tokens, End included, that does not own its operands yet: the caller follows
  // with RemapAfterLoad or AddRefOperands.
  static OwnedCode FromTokens(Bytes tokens);

  // Moves the block into the code pool and returns its index there, or kNoBlob.
  [[nodiscard]] int MoveToPool(int references = 1) &&;

 private:
  friend class CodeBuffer;
};

inline CodeBlock PooledCode(int index) {
  return index == kNoBlob ? CodeBlock() : CodeBlock(CodePool().Data(index).data());
}
// Whether the token refers to another workbook. A reference that was deleted keeps its book too.
bool NamesOtherBook(Token token);
// Drops one reference to pooled code. The last one releases its operands too.
void ReleaseCode(int index);

// Renumbers the block's references to this workbook's sheets after one was deleted.
void FixSheetRefsAfterDelete(CodeBlock code, int deleted_sheet);

}  // namespace qalt
