// The record that says how a cell looks. Files store its bytes as they are.
#pragma once

#include <array>
#include <cstdint>

#include "model/foundation/bytes.h"

namespace qalt {

class CodeBuffer;
class FormatMask;
class ValueStack;

enum class HorizontalAlign {
  General = 0,
  Left = 1,
  Center = 2,
  Right = 3,
  Fill = 4,
  Justify = 5,
  CenterAcrossSelection = 6,
};
enum class VerticalAlign { Top = 0, Center = 1, Bottom = 2, Justify = 3 };

enum class Edge { Left, Right, Top, Bottom };
inline constexpr Edge kAllEdges[] = {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom};

// Line styles, fill patterns and rotations have Excel's codes, of which these have a meaning here.
inline constexpr int kNoLine = 0;
inline constexpr int kThinLine = 1;
inline constexpr int kNoFill = 0;
inline constexpr int kSolidFill = 1;
inline constexpr int kRotatedUp = 90;
inline constexpr int kRotatedDown = 180;
inline constexpr int kStackedLetters = 255;

// Bits within the 16-bit word at a byte offset of a record.
struct RecordField {
  int offset;
  BitField bits;

  int Get(const uint8_t* record) const {
    return bits.Get(LoadUnaligned<uint16_t>(record + offset));
  }
  void Set(uint8_t* record, int value) const {
    auto word = LoadUnaligned<uint16_t>(record + offset);
    bits.Set(word, value);
    StoreUnaligned(record + offset, word);
  }
};

// The words of an Excel 95 XF record, in an order of our own.
struct LegacyXf {
  std::array<uint8_t, 16> bytes{};
};

// The words of an Excel 97 XF record, in an order of our own.
struct CellFormat {
  static constexpr RecordField kLeftBorderStyle{0, {0, 4}};
  static constexpr RecordField kRightBorderStyle{0, {4, 4}};
  static constexpr RecordField kTopBorderStyle{0, {8, 4}};
  static constexpr RecordField kBottomBorderStyle{0, {12, 4}};
  static constexpr RecordField kFont{2, {0, 16}};
  static constexpr RecordField kProtectionWord{4, {0, 16}};
  static constexpr RecordField kLocked{4, {0, 1}};
  static constexpr RecordField kFormulaHidden{4, {1, 1}};
  static constexpr RecordField kIndent{6, {0, 4}};
  static constexpr RecordField kShrinkToFit{6, {4, 1}};
  static constexpr RecordField kMerge{6, {5, 1}};
  static constexpr RecordField kUsedAttributes{6, {10, 6}};
  static constexpr RecordField kLeftBorderColor{8, {0, 7}};
  static constexpr RecordField kRightBorderColor{8, {7, 7}};
  static constexpr RecordField kTopBorderColor{10, {0, 7}};
  static constexpr RecordField kBottomBorderColor{10, {7, 7}};
  static constexpr RecordField kFillPattern{12, {10, 6}};
  static constexpr RecordField kAlignmentByte{14, {0, 8}};
  static constexpr RecordField kHorizontalAlign{14, {0, 3}};
  static constexpr RecordField kWrap{14, {3, 1}};
  static constexpr RecordField kVerticalAlign{14, {4, 3}};
  static constexpr RecordField kRotation{14, {8, 8}};
  static constexpr RecordField kPatternWord{16, {0, 16}};
  static constexpr RecordField kPatternColor{16, {0, 7}};
  static constexpr RecordField kPatternBackColor{16, {7, 7}};
  static constexpr RecordField kNumberFormat{18, {0, 16}};
  // By Edge.
  static constexpr RecordField kBorderStyle[] = {kLeftBorderStyle, kRightBorderStyle,
                                                 kTopBorderStyle, kBottomBorderStyle};
  static constexpr RecordField kBorderColor[] = {kLeftBorderColor, kRightBorderColor,
                                                 kTopBorderColor, kBottomBorderColor};

  // What the readers start an imported format from, and format 0 of a new workbook.
  static CellFormat InitDefault();
  static CellFormat WorkbookDefault();

  int Get(RecordField field) const { return field.Get(bytes.data()); }
  CellFormat& Set(RecordField field, int value) {
    field.Set(bytes.data(), value);
    return *this;
  }

  int font() const { return Get(kFont); }
  int number_format() const { return Get(kNumberFormat); }
  bool locked() const { return Get(kLocked); }
  bool formula_hidden() const { return Get(kFormulaHidden); }
  HorizontalAlign horizontal_align() const { return HorizontalAlign{Get(kHorizontalAlign)}; }
  VerticalAlign vertical_align() const { return VerticalAlign{Get(kVerticalAlign)}; }
  bool wrap() const { return Get(kWrap); }
  int rotation() const { return Get(kRotation); }
  int indent() const { return Get(kIndent); }
  bool merge() const { return Get(kMerge); }
  int border_style(Edge edge) const { return Get(kBorderStyle[static_cast<int>(edge)]); }
  int border_color(Edge edge) const { return Get(kBorderColor[static_cast<int>(edge)]); }
  int GetFillPattern() const { return Get(kFillPattern); }
  int pattern_color() const { return Get(kPatternColor); }
  int pattern_back_color() const { return Get(kPatternBackColor); }

  CellFormat& SetFont(int index) { return Set(kFont, index); }
  CellFormat& SetNumberFormat(int index) { return Set(kNumberFormat, index); }
  CellFormat& SetLocked(bool on) { return Set(kLocked, on); }
  CellFormat& SetFormulaHidden(bool on) { return Set(kFormulaHidden, on); }
  CellFormat& SetHorizontalAlign(HorizontalAlign align) {
    return Set(kHorizontalAlign, static_cast<int>(align));
  }
  CellFormat& SetVerticalAlign(VerticalAlign align) {
    return Set(kVerticalAlign, static_cast<int>(align));
  }
  CellFormat& SetWrap(bool on) { return Set(kWrap, on); }
  CellFormat& SetRotation(int rotation) { return Set(kRotation, rotation); }
  CellFormat& SetMerge(bool on) { return Set(kMerge, on); }
  CellFormat& SetLeftBorderStyle(int style) { return Set(kLeftBorderStyle, style); }
  CellFormat& SetRightBorderStyle(int style) { return Set(kRightBorderStyle, style); }
  CellFormat& SetTopBorderStyle(int style) { return Set(kTopBorderStyle, style); }
  CellFormat& SetBottomBorderStyle(int style) { return Set(kBottomBorderStyle, style); }
  CellFormat& SetLeftBorderColor(int color) { return Set(kLeftBorderColor, color); }
  CellFormat& SetRightBorderColor(int color) { return Set(kRightBorderColor, color); }
  CellFormat& SetTopBorderColor(int color) { return Set(kTopBorderColor, color); }
  CellFormat& SetBottomBorderColor(int color) { return Set(kBottomBorderColor, color); }
  CellFormat& SetBorderStyle(Edge edge, int style) {
    return Set(kBorderStyle[static_cast<int>(edge)], style);
  }
  CellFormat& SetBorderColor(Edge edge, int color) {
    return Set(kBorderColor[static_cast<int>(edge)], color);
  }
  CellFormat& SetFillPattern(int pattern) { return Set(kFillPattern, pattern); }
  CellFormat& SetPatternColor(int color) { return Set(kPatternColor, color); }
  CellFormat& SetPatternBackColor(int color) { return Set(kPatternBackColor, color); }

  // Whether painting leaves the cell's background alone.
  bool HasNoFillColor(int palette_size) const;

  LegacyXf ToLegacyXf() const;
  static CellFormat FromLegacyXf(const LegacyXf& legacy);

  // Takes from `source` the attributes that the mask names.
  void ApplyMasked(const CellFormat& source, const FormatMask& mask);
  // Turns off the mask's flags for the attributes in which the two differ.
  void ClearDifferingFlags(const CellFormat& other, FormatMask& mask) const;

  // As operands of an edit script. Defined in engine/.
  void WriteToScript(CodeBuffer& script) const;
  static CellFormat ReadFromStack(ValueStack& stack);

  bool Equals(const CellFormat& other) const { return bytes == other.bytes; }
  size_t Hash() const;

  std::array<uint8_t, 20> bytes{};
};

}  // namespace qalt
