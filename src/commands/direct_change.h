// What follows a change that is saved with the workbook, but is no step of the undo history.
#pragma once

#include "model/user_interface.h"
#include "model/workbook.h"

namespace qalt {

inline void ShowDirectChange() {
  CurrentWorkbook().SetModified(true);
  Ui().InvalidateView(Repaint::Full);
}

}  // namespace qalt
