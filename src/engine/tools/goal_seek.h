// Finds the number for one cell that gives another cell a wanted value.
#pragma once

#include "model/cell_range.h"

namespace qalt {

class ValueStack;

// Both cells are on the active sheet.
struct GoalSeekState {
  CellPosition changing_cell;
  CellPosition set_cell;
  double target = 0;
};

// Leaves the solution in the changing cell or, when it finds none, the last number tried. The
// workbook is recalculated either way.
bool GoalSeekSolve(const GoalSeekState& problem);

// The handler of Primitive::GoalSeek, which tells the user how the search ended.
void EditOpGoalSeek(ValueStack& stack);

}  // namespace qalt
