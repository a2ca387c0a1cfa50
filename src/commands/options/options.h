// Tools > Options.
#pragma once

namespace qalt {

void InstallOptionsCommand();

}  // namespace qalt
