// Tools > Options.
#pragma once

namespace qalt {

void InstallOptionsCommands();

}  // namespace qalt
