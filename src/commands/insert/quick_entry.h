// Entering one of the texts that the active cell's column holds already.
#pragma once

namespace qalt {

void QuickEntryCommand();

}  // namespace qalt
