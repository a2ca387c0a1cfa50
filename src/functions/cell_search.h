// What the lookups and the conditional aggregates search with: an area that is read straight from
// its sheet, and a value that is prepared once for comparison with many cells.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/compile/lexer.h"
#include "engine/value_stack.h"
#include "model/foundation/text.h"
#include "model/sheet.h"

namespace qalt {

inline constexpr CellValue kBlank;

// The cells of a reference into this workbook, on its first sheet.
struct LocalArea {
  // Borrowed: the value or result at any position of the sheet, blank where there is no cell.
  const CellValue& ValueAt(CellPosition at) const {
    const CellValue* value = sheet->FindValue(at);
    return value ? *value : kBlank;
  }

  // The last line that a search need look at. Whatever follows is blank, as that line is.
  int LastLineToSearch(Axis axis) const {
    if (axis == Axis::Columns) return range.last_column;
    return std::clamp(sheet->LastRowIndex() + 1, range.first_row, range.last_row);
  }

  const Sheet* sheet = nullptr;
  CellRange range;
  bool spans_sheets = false;
};

// Nothing, with !!Ref pending, unless the argument is a reference to a sheet of this workbook.
std::optional<LocalArea> PopLocalArea(ValueStack& stack);

// A value that cells are compared with, as CompareValues does without regard to case.
class SoughtValue {
 public:
  // With `wildcard`, a text that has "*" or "?" in it is a pattern.
  SoughtValue(OwnedValue value, bool wildcard);

  const CellValue& value() const { return *value_; }

  // Negative when the cell comes before the value, zero when it equals or matches it.
  int Compare(const CellValue& cell) const {
    if (cell.kind == value_->kind && cell.IsNumberOrDate()) {
      return (cell.number() > value_->number()) - (cell.number() < value_->number());
    }
    return CompareValues(cell, *value_, {.wildcard = is_pattern_});
  }

  // The same as Compare(cell) == 0, and quicker to say no.
  bool Matches(const CellValue& cell) const {
    if (cell.kind != value_->kind) return false;
    if (cell.IsText() && !is_pattern_) return EqualsNoCase(cell.GetString(), text_);
    return Compare(cell) == 0;
  }

 private:
  OwnedValue value_;
  std::u16string_view text_;  // Of a text value.
  bool is_pattern_ = false;
};

// A test of cells, written as a value or as a text such as ">5".
class Criterion {
 public:
  // For Sumif and Countif: "=" is an operator too, a text without an operator is read as typed
  // input, and a text may be a pattern.
  static Criterion ForRange(const CellValue& written);
  // For the database functions, which compare a text without an operator as it stands.
  static Criterion ForDatabase(const CellValue& written);

  // The kind of the value that cells are compared with.
  ValueKind kind() const { return operand_.value().kind; }
  // "<>" alone, which holds for every cell that is not blank, whatever its kind.
  bool SeeksNonBlank() const {
    return comparison_ == TokenKind::NotEqual && kind() == ValueKind::Empty;
  }

  bool Holds(const CellValue& cell) const {
    switch (comparison_) {
      case TokenKind::NotEqual: return !operand_.Matches(cell);
      case TokenKind::Less: return operand_.Compare(cell) < 0;
      case TokenKind::LessEqual: return operand_.Compare(cell) <= 0;
      case TokenKind::Greater: return operand_.Compare(cell) > 0;
      case TokenKind::GreaterEqual: return operand_.Compare(cell) >= 0;
      default: return operand_.Matches(cell);
    }
  }

 private:
  Criterion(TokenKind comparison, OwnedValue operand, bool wildcard)
      : comparison_(comparison), operand_(std::move(operand), wildcard) {}

  TokenKind comparison_;
  SoughtValue operand_;
};

}  // namespace qalt
