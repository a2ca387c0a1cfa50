// Formats, fonts and their masks as operands of edit scripts. Each is read back last operand first.
#include <iterator>

#include "engine/value_stack.h"
#include "model/code/code_buffer.h"
#include "model/formats/format_mask.h"

namespace qalt {
namespace {

// The operands of a CellFormat are its words, each named here by its first field.
struct FormatOperand {
  // Counted in bytes from the start of CellFormat::bytes.
  int offset;
  // A wide word is stored as four bytes, any other as two.
  bool is_wide = false;
};
// WriteToScript walks this table forwards and ReadFromStack backwards, so one change of order here
// keeps the two in step.
constexpr FormatOperand kFormatOperands[] = {
    {CellFormat::kLeftBorderStyle.offset},
    {CellFormat::kNumberFormat.offset},
    {CellFormat::kFont.offset},
    {CellFormat::kProtectionWord.offset},
    {CellFormat::kAlignmentByte.offset},
    {CellFormat::kIndent.offset},
    {CellFormat::kLeftBorderColor.offset},
    {CellFormat::kTopBorderColor.offset, /*is_wide=*/true},
    {CellFormat::kPatternWord.offset},
};

// Emits one operand for each flag up to and including kLast, set or not, so that the operand count
// never depends on the mask.
template <typename Flag, Flag kLast>
void WriteFlags(const FlagSet<Flag, kLast>& flags, CodeBuffer& script) {
  for (int flag = 0; flag <= static_cast<int>(kLast); ++flag) {
    script.EmitUInt16(flags.Has(Flag{flag}));
  }
}

// The flag written last lies on top of the stack, so three flags written as 0, 1, 2 are popped as
// 2, 1, 0.
template <typename Mask, typename Flag>
Mask ReadFlags(ValueStack& stack) {
  Mask mask;
  for (int flag = Mask::kCount - 1; flag >= 0; --flag) mask.Set(Flag{flag}, stack.PopLogical());
  return mask;
}

// The comma fold pops strictly from left to right, so callers must list the fields in the reverse
// of the order in which they were written.
template <typename... Fields>
void PopInto(ValueStack& stack, Fields&... fields) {
  ((fields = static_cast<Fields>(stack.PopInt())), ...);
}

}  // namespace

void CellFormat::WriteToScript(CodeBuffer& script) const {
  for (const auto& [offset, is_wide] : kFormatOperands) {
    if (is_wide) {
      // The word sits in a byte array at an offset that need not suit an int32_t, hence the
      // unaligned load.
      script.EmitInt32(LoadUnaligned<int32_t>(&bytes[offset]));
    } else {
      script.EmitUInt16(LoadUnaligned<uint16_t>(&bytes[offset]));
    }
  }
}

CellFormat CellFormat::ReadFromStack(ValueStack& stack) {
  CellFormat format;
  for (auto operand = std::rbegin(kFormatOperands); operand != std::rend(kFormatOperands);
       ++operand) {
    uint8_t* field = &format.bytes[operand->offset];
    if (operand->is_wide) {
      StoreUnaligned<int32_t>(field, stack.PopInt());
    } else {
      // The cast keeps the low 16 bits, so -1 and 65535 store the same word.
      StoreUnaligned(field, static_cast<uint16_t>(stack.PopInt()));
    }
  }
  return format;
}

// The field order here is mirrored in ReadFromStack, and the two must change together.
void FontRecord::WriteToScript(CodeBuffer& script) const {
  for (const int field :
       std::initializer_list<int>{reserved_byte, underline, options, height, color, weight,
                                  reserved_word, family, character_set}) {
    script.EmitUInt16(field);
  }
  script.EmitString(face);
  // The length goes after the text so that the reader has it before it pops the string.
  script.EmitUInt16(static_cast<int>(face.size()));
}

FontRecord FontRecord::ReadFromStack(ValueStack& stack) {
  FontRecord font;
  const int face_length = stack.PopInt();
  // Characters past the stated length are dropped, and a shorter string is taken whole.
  font.face = stack.PopStringCopy().substr(0, face_length);
  PopInto(stack, font.character_set, font.family, font.reserved_word, font.weight, font.color,
          font.height, font.options, font.underline, font.reserved_byte);
  return font;
}

void FormatMask::WriteToScript(CodeBuffer& script) const { WriteFlags(*this, script); }
void FontMask::WriteToScript(CodeBuffer& script) const { WriteFlags(*this, script); }

FormatMask FormatMask::ReadFromStack(ValueStack& stack) {
  return ReadFlags<FormatMask, FormatFlag>(stack);
}
FontMask FontMask::ReadFromStack(ValueStack& stack) { return ReadFlags<FontMask, FontFlag>(stack); }

}  // namespace qalt
