// The cell editor's Insert menu, AutoSum and quick entry.
#pragma once

namespace qalt {

void InstallInsertCommands();

}  // namespace qalt
