// Finds the number for one cell that gives another cell a wanted value.
#pragma once

#include "model/cell_range.h"
#include "model/foundation/error_status.h"

namespace qalt {

class ValueStack;

// Both cells are on the active sheet.
struct GoalSeekState {
  CellPosition changing_cell;
  CellPosition set_cell;
  double target = 0;
};

// Why the search may not run: it reads a formula in the set cell and writes over the changing
// cell, so that cell must hold none and cannot be the set cell. Error::None when it may.
Error GoalSeekRefusal(const GoalSeekState& problem);

// Leaves the solution in the changing cell or, when it finds none, the last number tried. The
// workbook is recalculated either way.
bool GoalSeekSolve(const GoalSeekState& problem);

// The handler of Primitive::GoalSeek, which tells the user how the search ended.
void EditOpGoalSeek(ValueStack& stack);

}  // namespace qalt
