// The bodies of the larger records, each with its writing and its reading side by side. Indices in
// them are save indices. A Take fails its reader on whatever makes no sense.
#pragma once

#include <vector>

#include "files/native/records.h"
#include "model/workbook.h"

namespace qalt::native {

// The cells and settings of one row.
struct SavedRow {
  static constexpr int kNoHeight = 0xFFFF;  // Only a part of the row was copied.

  struct Cell {
    CellValue value;  // Of a formula, its result. A text holds its save index, and owns nothing.
    int format = kNoFormat;
    std::optional<uint32_t> code;
  };

  int row = 0;
  int first_column = 0;
  int height = kNoHeight;
  uint16_t flags = 0;
  int format = 0;
  std::vector<Cell> cells;

  int end_column() const { return first_column + static_cast<int>(cells.size()); }
};

ByteWriter& PutRow(ByteWriter& body, const SavedRow& row);
SavedRow TakeRow(ByteReader& body);

using SavedFormulas = std::array<std::vector<uint8_t>, 2>;

struct SavedRule {
  ValidationRule settings;  // Its formulas are not used.
  SavedFormulas formulas;
  std::vector<CellRange> areas;
};

ByteWriter& PutRule(ByteWriter& body, const ValidationRule& settings, const SavedFormulas& formulas,
                    std::span<const CellRange> areas);
SavedRule TakeRule(ByteReader& body);

ByteWriter& PutColumnRun(ByteWriter& body, const ColumnRun& run);
ColumnRun TakeColumnRun(ByteReader& body);

ByteWriter& PutFont(ByteWriter& body, const FontRecord& font);
FontRecord TakeFont(ByteReader& body);

// A date and time format has a record type of its own.
ByteWriter& PutNumberFormat(ByteWriter& body, const NumberFormat& format);
NumberFormat TakeNumberFormat(ByteReader& body);
NumberFormat TakeDateTimeFormat(ByteReader& body);

ByteWriter& PutPalette(ByteWriter& body, const Palette& palette);
Palette TakePalette(ByteReader& body);

ByteWriter& PutTrigger(ByteWriter& body, const ReferenceArea& trigger);
ReferenceArea TakeTrigger(ByteReader& body);
ByteWriter& PutTask(ByteWriter& body, const TaskRecord& task);
TaskRecord TakeTask(ByteReader& body);

ByteWriter& PutCriterion(ByteWriter& body, const FilterCriterion& criterion);
FilterCriterion TakeCriterion(ByteReader& body);

// What the view shows of a sheet, at that zoom.
ByteWriter& PutView(ByteWriter& body, const Sheet& sheet, int zoom);
void TakeView(ByteReader& body, Sheet& sheet);

}  // namespace qalt::native
