// What a formula can read of a sheet, be it in this workbook or in another file.
#pragma once

#include <optional>
#include <string>

#include "model/cell_value.h"

namespace qalt {

inline constexpr int kMaxSheetNameLength = 39;

class CellSource {
 public:
  CellSource() = default;
  virtual ~CellSource() = default;
  CellSource(const CellSource&) = delete;
  CellSource& operator=(const CellSource&) = delete;

  // The value, or a formula's result; empty where there is no cell. It is borrowed.
  virtual CellValue GetCellValue(CellPosition at) const = 0;
  // The text that the cell displays, without its cell task.
  virtual std::u16string GetCellText(CellPosition at) const = 0;
  // The last row with a value in the column, or in any column; -1 when there is none.
  virtual int LastUsedRow(std::optional<int> column) const = 0;
  // The first position of `range` from `at` on, row by row, where a value may stand; nothing when
  // there is none. Any position may, unless the source knows better.
  virtual std::optional<CellPosition> NextValuePosition(CellPosition at,
                                                        const CellRange& /*range*/) const {
    return at;
  }
  // The error that every position holds, when the source can give nothing else.
  virtual std::optional<ErrorValue> ErrorEverywhere() const { return std::nullopt; }

  int index = 0;  // Among the sheets of its book.
  std::u16string name;
};

}  // namespace qalt
