// Data > Find and Data > Replace.
#pragma once

namespace qalt {

void FindCommand();

void InstallSearchCommands();

}  // namespace qalt
