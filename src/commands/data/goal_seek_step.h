// Goal Seek as a step of the undo history.
#pragma once

#include "engine/tools/goal_seek.h"
#include "engine/undo_history.h"

namespace qalt {

// A search that fails is a step too, because it leaves its last number in the changing cell.
void GoalSeekWithUndo(UndoHistory& history, const GoalSeekState& problem);

}  // namespace qalt
