/*
 * Turns each command on the selection into a script and an undo for it. Clearing, styling and
 * sorting work in place and go through PushEdit, with a snapshot of the selection as the undo.
 * Inserting and deleting move lines, so their undo starts with the opposite primitive and then
 * restores what would be lost, and PushStructureEdit records the pair. Scripts hold the selection
 * of the moment, so it must be widened before they are built.
 */
#include "commands/edit/range_steps.h"

#include "commands/edit/steps.h"
#include "engine/edit/script_pieces.h"
#include "model/operations/stored_cells.h"
#include "model/rules/protection.h"
#include "model/workbook.h"

namespace qalt {
namespace {

CodeBuffer EditScript(Primitive primitive, std::initializer_list<int> operands) {
  CodeBuffer script = SelectingScript();
  EmitEdit(script, primitive, operands);
  return script;
}

void SetFontStyleWithUndo(UndoHistory& history, StringId label, Primitive primitive, bool on) {
  PushEdit(history, label, EditScript(primitive, {on}), &CodeBuffer::EmitRangeSnapshot);
}

// Returns the selection.
CellRange SelectWholeLines(Axis axis) {
  Sheet& sheet = ActiveSheet();
  const CellRange range = sheet.selection.range;
  // Rows 3 to 5 with a merged area over rows 5 to 7 become rows 3 to 7, so no area is cut in two.
  const CellRange lines = sheet.merged_areas.GrowToCover(
      CellRange::WholeLines(axis, range.First(axis), range.Last(axis)));
  sheet.selection.SetRangeKeepingAnchor(lines);
  return lines;
}

CodeBuffer StructureScript(Primitive primitive, Axis axis) {
  return EditScript(primitive, {axis == Axis::Columns});
}

void PushStructureEdit(UndoHistory& history, StringId label, Primitive primitive, Axis axis,
                       CodeBuffer undo) {
  // When memory has run out, the undo may be incomplete, so the edit must not start.
  if (ErrorStatus::IsOutOfMemory()) return;
  CodeBuffer redo = StructureScript(primitive, axis);
  redo.EmitCall(Primitive::Recalculate);
  history.PushRecorded(std::move(redo), std::move(undo), LoadString(label));
}

// Whether the sheet's last lines have anything but rules to lose.
bool HoldsAnything(const Sheet& sheet, const CellRange& lines, Axis axis) {
  if (sheet.merged_areas.AnyIntersects(lines)) return true;
  // The lines reach the end of the sheet, so any stored row from the first of them on is one of
  // them.
  if (axis == Axis::Rows) return sheet.NextStoredRow(lines.first_row - 1) <= kLastRow;
  bool has_cell = false;
  ForEachStoredCell(sheet, lines, [&](CellPosition, const Cell&) { has_cell = true; });
  return has_cell || sheet.columns.NextRun(lines.first_column);
}

}  // namespace

void ClearWithUndo(UndoHistory& history, ClearWhat what, StringId label) {
  if (RangeHasLockedCell(ActiveSheet().selection.range)) {
    ErrorStatus::Set(Error::SelectionOutOfBounds);
    return;
  }
  CodeBuffer edit = EditScript(Primitive::Clear, {static_cast<int>(what)});
  // Formulas may depend on the contents that these two remove, so both the edit and its undo
  // recalculate. The other kinds do without.
  if (what == ClearWhat::All || what == ClearWhat::Contents) {
    edit.EmitCall(Primitive::Recalculate);
    PushEdit(history, label, std::move(edit), EmitSelectionState);
  } else {
    PushEdit(history, label, std::move(edit), &CodeBuffer::EmitRangeSnapshot);
  }
}

void ToggleBoldWithUndo(UndoHistory& history) {
  // The new state goes into the script as an operand, so Redo sets it again rather than toggling.
  SetFontStyleWithUndo(history, StringId::UndoBold, Primitive::SetBold,
                       !ActiveSheet().SelectionIsBold());
}

void ToggleItalicWithUndo(UndoHistory& history) {
  SetFontStyleWithUndo(history, StringId::UndoItalic, Primitive::SetItalic,
                       !ActiveSheet().SelectionIsItalic());
}

void ToggleUnderlineWithUndo(UndoHistory& history) {
  SetFontStyleWithUndo(history, StringId::UndoUnderline, Primitive::SetUnderline,
                       !ActiveSheet().SelectionIsUnderlined());
}

void ToggleAlignmentWithUndo(UndoHistory& history, HorizontalAlign alignment) {
  const bool to_general = ActiveSheet().SelectionHasAlignment(alignment);
  PushEdit(history, StringId::UndoAlignCommand,
           EditScript(Primitive::SetAlignment, {to_general, static_cast<int>(alignment)}),
           &CodeBuffer::EmitRangeSnapshot);
}

void SortWithUndo(UndoHistory& history, const SortSettings& settings) {
  CodeBuffer edit = SelectingScript();
  edit.EmitUInt16(settings.header);
  edit.EmitUInt16(settings.case_sensitive);
  edit.EmitUInt16(settings.reordered == Axis::Rows);
  for (const SortKey& key : settings.keys) edit.EmitUInt16(key.ascending);
  for (const SortKey& key : settings.keys) edit.EmitInt32(key.offset);
  edit.EmitCall(Primitive::Sort);
  edit.EmitCall(Primitive::Recalculate);

  // A key such as Rand() would give another order the next time.
  bool has_formula_key = false;
  const Axis key_axis = Across(settings.reordered);
  for (const SortKey& key : settings.keys) {
    if (key.offset == SortKey::kNone) break;
    CellRange cells = ActiveSheet().selection.range;
    // Moves the first line by the offset, then sets the last line to it: in B2:D10 with rows
    // reordered, offset 2 leaves D2:D10.
    cells.Last(key_axis) = cells.First(key_axis) += key.offset;
    has_formula_key = has_formula_key || HasFormula(ActiveSheet(), cells);
  }
  PushEdit(history, StringId::UndoSort, std::move(edit), EmitSelectionState,
           has_formula_key ? Repeatable::No : Repeatable::Yes);
}

void InsertCellsWithUndo(UndoHistory& history, Axis axis) {
  const Sheet& sheet = ActiveSheet();
  const CellRange block = SelectWholeLines(axis);
  // Inserting 3 lines pushes the last 3 lines of the sheet off its end.
  const CellRange pushed_off =
      CellRange::WholeLines(axis, LineCount(axis) - block.Count(axis), LastLine(axis));

  CodeBuffer undo = StructureScript(Primitive::DeleteCells, axis);
  // The undo first deletes the inserted lines, which frees the end of the sheet, and then refills
  // it from the snapshot. The selection ends on the block again.
  if (HoldsAnything(sheet, pushed_off, axis)) {
    EmitSnapshotOf(undo, sheet.merged_areas.GrowToCover(pushed_off));
    undo.EmitSelect(block);
  } else {
    EmitValidationList(undo);
  }
  PushStructureEdit(history, StringId::UndoInsert, Primitive::InsertCells, axis, std::move(undo));
}

void DeleteCellsWithUndo(UndoHistory& history, Axis axis) {
  SelectWholeLines(axis);
  CodeBuffer undo = StructureScript(Primitive::InsertCells, axis);
  // In the undo this fills the lines just inserted again, so it has to be taken now, while they
  // still hold their cells.
  undo.EmitRangeSnapshot();
  PushStructureEdit(history, StringId::UndoDelete, Primitive::DeleteCells, axis, std::move(undo));
}

}  // namespace qalt
