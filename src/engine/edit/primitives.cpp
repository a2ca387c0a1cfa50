/*
 * Installs the goal seek handler through a one-row table of its own, then lets each family of edit
 * primitives install its handlers.
 */
#include "engine/edit/primitives.h"

#include "engine/function_table.h"
#include "engine/tools/goal_seek.h"

namespace qalt {

void InstallEditPrimitives() {
  constexpr HandlerRow kGoalSeek[] = {{Primitive::GoalSeek, EditOpGoalSeek}};
  InstallHandlers(kGoalSeek);

  InstallCellPrimitives();
  InstallLinePrimitives();
  InstallFormatPrimitives();
  InstallRangePrimitives();
  InstallStructurePrimitives();
  InstallValidationPrimitives();
}

}  // namespace qalt
