/*
 * Builds a redo script and an undo script that each store one cell and recalculate, and pushes
 * them as one step. The undo script is filled from the cell as it stands before the step.
 */
#include "engine/edit/cell_entry.h"

#include "engine/edit/script_pieces.h"
#include "model/workbook.h"

namespace qalt {
namespace {

CodeBuffer StoringScript(CellPosition at, const Cell& cell) {
  CodeBuffer script;
  script.EmitSelect();
  EmitSetCell(script, at, cell);
  script.EmitCall(Primitive::Recalculate);
  return script;
}

}  // namespace

void StoreCellWithUndo(UndoHistory& history, CellPosition at, const CellValue& value, int style,
                       std::u16string_view label) {
  const Sheet& sheet = ActiveSheet();
  CodeBuffer redo = StoringScript(at, {value, style});
  CodeBuffer undo = StoringScript(at, sheet.GetCell(at));
  // Without a style of its own the cell shows the inherited one, which then decides about
  // wrapping.
  const int shown_style = style > 0 ? style : sheet.InheritedStyleIndex(at);
  if (CurrentWorkbook().cell_formats[shown_style].wrap()) {
    redo.EmitCall(Primitive::AutoFitRows);
    // Fitting changes the rows, so undo must also carry their present records.
    EmitRowRecords(undo, sheet.selection.range);
  }
  history.Push(std::move(redo), std::move(undo), label);
}

}  // namespace qalt
