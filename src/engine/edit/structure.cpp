#include "engine/edit/structure.h"

#include "engine/edit/primitives.h"
#include "engine/function_table.h"
#include "engine/value_stack.h"
#include "model/workbook.h"

namespace qalt {
namespace {

Axis PopAxis(ValueStack& stack) { return stack.PopLogical() ? Axis::Columns : Axis::Rows; }

void EditOpInsertCells(ValueStack& stack) {
  InsertCells(ActiveSheet().selection.range, PopAxis(stack));
}

void EditOpDeleteCells(ValueStack& stack) {
  DeleteCells(ActiveSheet().selection.range, PopAxis(stack));
}

void EditOpMoveReferences(ValueStack& stack) {
  const ReferenceArea source = stack.PopReference();
  AdjustReferencesForPaste(stack.PopReference(), source);
}

// Other cells now stand where a block was cut, and their references must not follow it.
void ForgetCut() { CurrentWorkbook().last_copy_was_cut = false; }

}  // namespace

void InsertCells(const CellRange& block, Axis axis) {
  const int count = block.Count(axis);
  const int last_kept = LastLine(axis) - count;
  ForgetCut();
  ActiveSheet().InsertLines(block, axis);
  AdjustReferencesForMove({.source = CellRange::WholeLines(axis, block.First(axis), last_kept),
                           .shift = CellPosition::On(axis, count, 0),
                           .lost = CellRange::WholeLines(axis, last_kept + 1, LastLine(axis))});
}

void DeleteCells(const CellRange& block, Axis axis) {
  const int last = block.Last(axis);
  ForgetCut();
  ActiveSheet().DeleteLines(block, axis);
  AdjustReferencesForMove({.source = CellRange::WholeLines(axis, last + 1, LastLine(axis)),
                           .shift = CellPosition::On(axis, -block.Count(axis), 0),
                           .lost = CellRange::WholeLines(axis, block.First(axis), last)});
}

void AdjustReferencesForPaste(const ReferenceArea& destination, const ReferenceArea& source) {
  if (destination.first_sheet != source.first_sheet) return;
  const CellPosition shift{destination.range.first_row - source.range.first_row,
                           destination.range.first_column - source.range.first_column};
  AdjustReferencesForMove({.source = source.range,
                           .shift = shift,
                           .lost = source.range.Shifted(shift.row, shift.column),
                           .already_moved = true});
}

void InstallStructurePrimitives() {
  constexpr HandlerRow kRows[] = {
      {Primitive::InsertCells, EditOpInsertCells},
      {Primitive::DeleteCells, EditOpDeleteCells},
      {Primitive::MoveReferences, EditOpMoveReferences},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
