// One row of a sheet: its cells, its height and its flags.
#pragma once

#include <cstdint>

#include "model/cell_value.h"
#include "model/foundation/grow_array.h"

namespace qalt {

inline constexpr int kDefaultRowHeight = 255;  // Twips.
inline constexpr int kMaxRowHeight = 0x7FFF;

// Owns its cells' values.
struct SheetRow {
  static constexpr BitField kOutlineLevel{0, 3};
  static constexpr BitField kHidden{5, 1};
  static constexpr BitField kCustomHeight{6, 1};
  static constexpr BitField kFormatted{7, 1};

  explicit SheetRow(int height) : height(static_cast<uint16_t>(height)) {}
  ~SheetRow();
  SheetRow(const SheetRow&) = delete;
  SheetRow& operator=(const SheetRow&) = delete;

  // Null where the row has no cell.
  const Cell* CellAt(int column) const {
    return column >= first_column && column < cells.size() ? &cells[column] : nullptr;
  }

  // The nearest column after or before the given one that holds a value, or that is used.
  // kColumnCount when there is none after it, and -1 when there is none before it.
  int NextValueColumn(int column) const;
  int PrevValueColumn(int column) const;
  int NextUsedColumn(int column) const;
  int PrevUsedColumn(int column) const;

  int outline_level() const { return kOutlineLevel.Get(flags); }
  bool hidden() const { return kHidden.Get(flags); }
  bool custom_height() const { return kCustomHeight.Get(flags); }
  void SetHidden(bool on) { kHidden.Set(flags, on); }
  void SetCustomHeight(bool on) { kCustomHeight.Set(flags, on); }
  void SetFormatted(bool on) { kFormatted.Set(flags, on); }

  GrowArray<Cell> cells;  // By column. The slots before first_column are empty, without a format.
  uint16_t height;        // Twips, in the low 15 bits.
  uint16_t flags = 0;
  int16_t format = 0;  // The cell format of the whole row; 0 is none.
  int16_t first_column = 0;
};

}  // namespace qalt
