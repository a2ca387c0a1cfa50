// Edits that move cells, and the rewriting that lets every formula's references follow them. While
// a step is recorded, the Recorder() receives the code that puts the rewritten formulas back.
#pragma once

#include "model/cell_range.h"

namespace qalt {

// Insert or delete the lines of the active sheet that `block` covers on the axis.
void InsertCells(const CellRange& block, Axis axis);
void DeleteCells(const CellRange& block, Axis axis);

// A move of cells on the active sheet. They are in their new places already.
struct CellMove {
  CellRange source;
  CellPosition shift;  // Rows and columns.
  CellRange lost;      // The cells that are gone, as far as they are not in the source.
  // The moved formulas were stored anew, so that they count from their new places, and a snapshot
  // of the destination restores them.
  bool already_moved = false;
};

void AdjustReferencesForMove(const CellMove& move);

// For a block that was cut and has been pasted at `destination`. References do not follow it to
// another sheet.
void AdjustReferencesForPaste(const ReferenceArea& destination, const ReferenceArea& source);

}  // namespace qalt
