#include "engine/edit/primitives.h"

namespace qalt {

void InstallEditPrimitives() {
  InstallCellPrimitives();
  InstallLinePrimitives();
  InstallFormatPrimitives();
}

}  // namespace qalt
