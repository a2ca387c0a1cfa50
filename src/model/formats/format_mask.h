// Partial formats: new values together with the names of the attributes that take them.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "model/formats/cell_format.h"
#include "model/formats/font_record.h"

namespace qalt {

enum class FormatFlag {
  NumberFormat = 0,
  TopStyle = 1,
  LeftStyle = 2,
  BottomStyle = 3,
  RightStyle = 4,
  Outline = 5,  // No attribute: thin lines around the edges of the range.
  TopColor = 6,
  LeftColor = 7,
  BottomColor = 8,
  RightColor = 9,
  PatternColor = 10,
  PatternBackColor = 11,
  FillPattern = 12,
  HorizontalAlign = 13,
  VerticalAlign = 14,
  Rotation = 15,
  Wrap = 16,
  Indent = 17,
  ShrinkToFit = 18,
  Merge = 19,
  Locked = 20,
  FormulaHidden = 21,
  Font = 22,
};

enum class FontFlag { Bold, Italic, Underline, Strikeout, Size, Color, Face };

template <typename Flag, Flag kLast>
class FlagSet {
 public:
  static constexpr int kCount = static_cast<int>(kLast) + 1;

  FlagSet() = default;
  FlagSet(std::initializer_list<Flag> flags) {
    for (const Flag flag : flags) Set(flag);
  }

  bool Has(Flag flag) const { return Bit(flag).Get(bits_); }
  bool Any() const { return bits_ != 0; }
  void Set(Flag flag, bool on = true) { Bit(flag).Set(bits_, on); }
  void SetAll() { bits_ = BitField{0, kCount}.mask(); }
  void Clear() { bits_ = 0; }

 private:
  static constexpr BitField Bit(Flag flag) { return {static_cast<int>(flag), 1}; }

  uint32_t bits_ = 0;
};

class FormatMask : public FlagSet<FormatFlag, FormatFlag::Font> {
 public:
  using FlagSet::FlagSet;

  // Every attribute, and so not the outline.
  void SetAll() {
    FlagSet::SetAll();
    Set(FormatFlag::Outline, false);
  }

  // As operands of an edit script. Defined in engine/.
  void WriteToScript(CodeBuffer& script) const;
  static FormatMask ReadFromStack(ValueStack& stack);
};

class FontMask : public FlagSet<FontFlag, FontFlag::Face> {
 public:
  using FlagSet::FlagSet;

  // As operands of an edit script. Defined in engine/.
  void WriteToScript(CodeBuffer& script) const;
  static FontMask ReadFromStack(ValueStack& stack);
};

// A change to apply to a range, or the attributes that a whole range has in common.
struct PartialFormat {
  CellFormat format;
  FormatMask format_mask;
  FontRecord font;
  FontMask font_mask;
};

}  // namespace qalt
