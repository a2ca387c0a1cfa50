// Edits that move cells, and the rewriting that lets every formula's references follow them. While
// a step is recorded, the Recorder() receives the code that puts the rewritten formulas back.
#pragma once

#include <optional>

#include "model/cell_range.h"

namespace qalt {

// Insert or delete the lines of the active sheet that `block` covers on the axis.
void InsertCells(const CellRange& block, Axis axis);
void DeleteCells(const CellRange& block, Axis axis);

// A move of cells on the active sheet. They are in their new places already.
struct CellMove {
  CellRange source;
  CellPosition shift;  // Rows and columns.
  // The cells that are gone, as far as they are not in the source.
  std::optional<CellRange> lost;
  // Whether they are gone for the moved formulas alone, and the others go on reading them.
  bool lost_to_moved_only = false;
  // The moved formulas were stored anew, so that they count from their new places, and a snapshot
  // of the destination restores them.
  bool already_moved = false;
  // Whether a corner of an area follows the cells as a reference to one cell does.
  bool areas_follow = true;
};

void AdjustReferencesForMove(const CellMove& move);

// For a block that was cut and has been pasted at `destination`. References do not follow it to
// another sheet.
void AdjustReferencesForPaste(const ReferenceArea& destination, const ReferenceArea& source);

// Merges the area of the active sheet. The value that comes to its first cell from another is
// moved there as a cut and paste would move it, except that areas that hold it keep their corners
// and nothing but the moved formula, which would read itself, loses what it read in the first
// cell.
void MergeArea(const CellRange& area);

}  // namespace qalt
