// What a writer saves, and where a reader puts what it reads.
#pragma once

#include <optional>
#include <span>

#include "files/stream.h"
#include "model/workbook.h"

namespace qalt {

class CodeBuffer;

struct ExportContext {
  Stream& stream;
  // Of the active sheet, for the clipboard. Without one the whole workbook is written.
  std::optional<CellRange> selection;
  bool cut = false;
};

enum class ImportMode { File, Paste };

struct ImportContext {
  ImportMode mode = ImportMode::File;
  Stream* stream = nullptr;  // Null for a paste of text.
  CellPosition target;       // The first cell to fill, on the active sheet.

  // Given to a paste.
  bool cut = false;            // What was cut is never tiled.
  bool moves = false;          // The formulas that were cut keep what they read, and are no copies.
  CodeBuffer* undo = nullptr;  // Gains the code that puts the paste range back as it was.
  // The indices of the sheets that were deleted since the copy was made, in that order.
  std::span<const int> deleted_sheets;

  // Reported by a paste.
  bool has_begun = false;  // It has started to change the sheet, even if it failed.
  CellRange paste_range;   // All that it covers, which is selected afterwards.
  CellRange block;         // The one copy at the target.
  bool tiled = false;      // The caller has yet to repeat the block over the paste range.
  // Where the first cell of a block to repeat was copied from. Its formulas were left as written
  // for there, for each repeat to be made from them (see Sheet::PasteTiled).
  CellPosition written_for;
};

}  // namespace qalt
