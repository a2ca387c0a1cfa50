// The operands of reference tokens. A relative part is an offset from the cell that the code
// belongs to, so that copies of a formula share one block. Offsets wrap around the sheet's edges.
#pragma once

#include <cstdint>

#include "model/cell_value.h"

namespace qalt {

struct RefOperand {
  static constexpr uint8_t kRowRelative = 0x80;
  static constexpr uint8_t kColumnRelative = 0x40;

  static constexpr RefOperand Absolute(CellPosition at) {
    return {static_cast<uint16_t>(at.row), static_cast<uint8_t>(at.column)};
  }

  constexpr bool IsRelative(Axis axis) const {
    return flags & (axis == Axis::Rows ? kRowRelative : kColumnRelative);
  }
  bool operator==(const RefOperand&) const = default;

  uint16_t row = 0;
  uint8_t column = 0;
  uint8_t flags = 0;
};

// The corners are as typed: the first need not be the upper left.
struct AreaOperand {
  RefOperand first;
  RefOperand second;
};

struct SheetRefOperand {
  ValueKind kind = ValueKind::SheetCellRef;  // Or SheetAreaRef.
  uint8_t book = 0;
  uint8_t first_sheet = 0;
  uint8_t last_sheet = 0;
  AreaOperand area;  // A cell has zeros for its second corner.
};

static_assert(sizeof(RefOperand) == 4 && sizeof(AreaOperand) == 8 && sizeof(SheetRefOperand) == 12);

// The highest book or sheet index that an operand can hold.
inline constexpr int kLastOperandIndex = UINT8_MAX;

constexpr int ResolveTokenRow(RefOperand operand, int origin_row) {
  return (operand.row + (operand.IsRelative(Axis::Rows) ? origin_row : 0)) & kLastRow;
}
constexpr int ResolveTokenColumn(RefOperand operand, int origin_column) {
  return (operand.column + (operand.IsRelative(Axis::Columns) ? origin_column : 0)) & kLastColumn;
}
constexpr CellPosition ResolveRelativeCellRef(RefOperand operand, const CellOrigin& origin) {
  return {ResolveTokenRow(operand, origin.row), ResolveTokenColumn(operand, origin.column)};
}
// The result is normalized.
constexpr CellRange ResolveRelativeAreaRef(AreaOperand operand, const CellOrigin& origin) {
  return CellRange::Between(ResolveRelativeCellRef(operand.first, origin),
                            ResolveRelativeCellRef(operand.second, origin));
}

// Turn an absolute part into an offset from the origin.
constexpr void MakeRefRowRelative(RefOperand& operand, int origin_row) {
  operand.row = static_cast<uint16_t>(operand.row - origin_row);
  operand.flags |= RefOperand::kRowRelative;
}
constexpr void MakeRefColumnRelative(RefOperand& operand, int origin_column) {
  operand.column = static_cast<uint8_t>(operand.column - origin_column);
  operand.flags |= RefOperand::kColumnRelative;
}

constexpr void ShiftCellReference(RefOperand& operand, int rows, int columns) {
  operand.row = static_cast<uint16_t>(operand.row + rows);
  operand.column = static_cast<uint8_t>(operand.column + columns);
  operand.flags &= RefOperand::kRowRelative | RefOperand::kColumnRelative;
}

}  // namespace qalt
