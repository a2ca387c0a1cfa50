// The cells of a file or a paste, with the settings of their rows and columns, their merged areas
// and their validation rules.
#pragma once

#include <optional>
#include <vector>

#include "files/native/record_bodies.h"
#include "files/native/saved_tables.h"

namespace qalt::native {

// Holds them apart from the sheet, at positions that count from the block's first cell.
class SavedBlock {
 public:
  // False for a record of another kind. Fails the body when it makes no sense.
  bool Take(RecordType type, ByteReader& body);
  // Whether everything lies within a block of that size, and names only what the tables hold.
  bool IsSound(const CellRange& size, const SavedTables& tables) const;
  // Stores what the options ask for over the range, which has the block's size. It clears nothing.
  // Given the cell that the block's first cell was copied from, the formulas are copies of those
  // that stood there (see model/code/relocation.h).
  void Store(Sheet& sheet, const CellRange& range, const PasteOptions& options, SavedTables& tables,
             std::optional<CellPosition> copied_from = std::nullopt);

 private:
  GrowArray<ColumnRun> runs_;
  GrowArray<SavedRow> rows_;
  GrowArray<CellRange> merged_areas_;
  GrowArray<SavedRule> rules_;
  std::vector<std::shared_ptr<ValidationRule>> loaded_rules_;  // Shared by every copy stored.
};

}  // namespace qalt::native
