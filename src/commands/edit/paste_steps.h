// Cells on their way to and from the clipboard, and the step that pastes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/undo_history.h"
#include "model/cell_range.h"

namespace qalt {

struct CopiedCells {
  ReferenceArea source;
  std::vector<uint8_t> data;         // In the native format.
  bool has_outside_content = false;  // As their workbook had, which may be gone by the paste.
  std::vector<int> deleted_sheets;   // Since the copy, whose formulas name sheets by their index.
};

// Packs the selection and sets the workbook's cut mark; the caller clears what is cut. Nothing,
// with the error pending, when memory runs out or protection forbids the cut.
std::optional<CopiedCells> CopySelection(bool is_cut);

// These paste at the selection. A failure changes nothing, or leaves a step to undo. If the data
// are those of `last_copy` and it was cut, references follow the cells to their new place. Any
// other data, and any text, give the workbook outside content.
void PasteCellsWithUndo(UndoHistory& history, Bytes data, const CopiedCells& last_copy);
void PasteTextWithUndo(UndoHistory& history, std::u16string_view text);

}  // namespace qalt
