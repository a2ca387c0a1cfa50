/*
 * Plans a paste and then prepares the sheet for it. PlanPaste fills the context, even when it
 * fails, and BeginPaste relies on the paste range found there.
 */
#include "files/paste_target.h"

#include "engine/undo_history.h"
#include "model/code/code_buffer.h"
#include "model/rules/protection.h"

namespace qalt {

bool PlanPaste(const Sheet& sheet, const CellRange& block, ImportContext& context) {
  std::optional<CellRange> tiles;
  // Only copied cells are repeated to fill the selection, and only when the block starts at the
  // selection's first cell. Otherwise the block is pasted once.
  if (!context.cut && block.first() == sheet.selection.range.first()) {
    tiles = block.GetTiledPasteArea(sheet.selection.range);
  }
  context.block = block;
  context.written_for = block.first();
  context.tiled = tiles.has_value();
  context.paste_range = tiles.value_or(block);
  return (context.paste_range.IsOnSheet() && !RangeHasLockedCell(context.paste_range)) ||
         ErrorStatus::Set(Error::SelectionOutOfBounds);
}

bool BeginPaste(Sheet& sheet, ImportContext& context) {
  sheet.selection.SetFromCorners(context.paste_range.first(), context.paste_range.last());
  sheet.selection.active_cell = context.paste_range.first();
  // The undo script must keep room for its end, wherever memory runs out.
  if (context.undo) {
    context.undo->EmitRangeSnapshot();
    context.undo->Reserve(kRecordRoom);
  }
  context.has_begun = !ErrorStatus::IsOutOfMemory();
  return context.has_begun;
}

}  // namespace qalt
