// What becomes of a formula's references when its code comes to stand in another cell.
#pragma once

#include <optional>

#include "model/code/code_block.h"

namespace qalt {

// How a kind of reference token keeps its corners, and what it becomes once a corner is gone.
struct ReferenceForm {
  Opcode deleted;
  int corner_count;
  int first_corner_offset;
};

// Nothing for a token that is no reference to cells.
std::optional<ReferenceForm> ReferenceFormOf(Opcode opcode);

// Gives the formula a block of code of its own, unless it has one already, so that changing the
// code changes no other formula. False when memory runs out; the code is then shared still.
bool MakeCodeOwn(FormulaCell& formula);

// For a copy of a formula that was written for the cell `from` and now stands at its origin.
// Its relative references keep their offsets, and so read the cells beside the copy as the
// original read those beside it. One that would so leave the sheet, rather than come round from
// its other edge, becomes a deleted reference. When memory runs out the code stays as it was.
void RelocateCopiedFormula(FormulaCell& formula, CellPosition from);

}  // namespace qalt
