#include "commands/edit/paste_steps.h"

#include <algorithm>

#include "commands/edit/steps.h"
#include "files/clipboard_text.h"
#include "files/imported_cells.h"
#include "files/memory_stream.h"
#include "files/native/native_format.h"
#include "model/rules/protection.h"
#include "model/user_interface.h"

namespace qalt {
namespace {

// `read` stores one copy at the context's target.
template <typename Read>
void PasteWithUndo(UndoHistory& history, std::optional<ReferenceArea> moved_from, Read read) {
  const UpdateLock lock;
  const Sheet& sheet = ActiveSheet();
  CodeBuffer undo = SelectingScript();
  ImportContext context{
      .mode = ImportMode::Paste, .target = sheet.selection.range.first(), .undo = &undo};
  const std::u16string_view label = LoadString(StringId::UndoPaste);
  // Only running out of memory stops a paste that has begun to write. What it wrote can be undone.
  const auto stop = [&] {
    // The block is not repeated now, and its formulas come to count from where it stands.
    if (context.tiled) ActiveSheet().RelocateCopiedBlock(context.block, context.written_for);
    undo.EmitCall(Primitive::Recalculate);
    history.Push({}, std::move(undo), label, UndoHistory::RunNow::No);
  };
  const ImportedTextCuts cuts;
  if (!read(context)) return context.has_begun ? stop() : void();
  cuts.Report();

  // The clipboard will change, so Redo repeats the outcome of reading it.
  CodeBuffer redo;
  redo.EmitRangeSnapshot();
  if (moved_from) {
    const CellRange target = CellRange::Of(context.target);
    redo.EmitConstant(CellValue::Reference(ReferenceArea::OnSheet(sheet.index, target)));
    redo.EmitConstant(CellValue::Reference(*moved_from));
    redo.EmitCall(Primitive::MoveReferences);
  }
  if (context.tiled) {
    redo.EmitConstant(CellValue::AreaRef(context.block));
    redo.EmitUInt16(context.written_for.column);
    redo.EmitUInt16(context.written_for.row);
    redo.EmitCall(Primitive::PasteTiled);
  }
  redo.EmitCall(Primitive::Recalculate);
  redo.EmitCall(Primitive::AutoFitRows);
  if (!moved_from) undo.EmitCall(Primitive::Recalculate);
  if (ErrorStatus::IsPending()) return stop();
  if (moved_from) {
    history.PushRecorded(std::move(redo), std::move(undo), label, RecordedUndo::RestoresCells);
  } else {
    history.Push(std::move(redo), std::move(undo), label);
  }
}

}  // namespace

std::optional<CopiedCells> CopySelection(bool is_cut) {
  const Sheet& sheet = ActiveSheet();
  const CellRange range = sheet.selection.range;
  if (is_cut && RangeHasLockedCell(range)) {
    ErrorStatus::Set(Error::SelectionOutOfBounds);
    return std::nullopt;
  }
  MemoryStream stream;
  WriteNativeWorkbook(CurrentWorkbook(), {stream, range, is_cut});
  // One copy stays here, and the clipboard makes another.
  if (ErrorStatus::IsPending() || !HasMemoryFor(2 * stream.Size())) return std::nullopt;
  CurrentWorkbook().last_copy_was_cut = is_cut;
  return CopiedCells{ReferenceArea::OnSheet(sheet.index, range),
                     {stream.bytes().begin(), stream.bytes().end()},
                     CurrentWorkbook().has_outside_content};
}

void PasteCellsWithUndo(UndoHistory& history, Bytes data, const CopiedCells& last_copy) {
  Workbook& book = CurrentWorkbook();
  const bool is_own = std::ranges::equal(data, last_copy.data);
  if (!is_own || last_copy.has_outside_content) book.has_outside_content = true;
  const bool is_cut = book.last_copy_was_cut && is_own;
  // Formulas that a Paste Special leaves standing in the target have not moved.
  const bool moves = is_cut && book.paste_options.contents && !book.paste_options.skip_empty_cells;
  MemoryStream stream(data);
  PasteWithUndo(history, moves ? std::optional(last_copy.source) : std::nullopt,
                [&](ImportContext& context) {
                  context.stream = &stream;
                  context.cut = is_cut;
                  // References are rewritten for a move on one sheet only.
                  context.moves = moves && last_copy.source.first_sheet == ActiveSheet().index;
                  if (is_own) context.deleted_sheets = last_copy.deleted_sheets;
                  return ReadNativeWorkbook(book, context);
                });
}

void PasteTextWithUndo(UndoHistory& history, std::u16string_view text) {
  CurrentWorkbook().has_outside_content = true;
  PasteWithUndo(history, std::nullopt, [&](ImportContext& context) {
    return PasteClipboardText(CurrentWorkbook(), context, text);
  });
}

}  // namespace qalt
