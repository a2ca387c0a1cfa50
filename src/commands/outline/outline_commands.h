// Tools > Outline.
#pragma once

namespace qalt {

void InstallOutlineCommands();

}  // namespace qalt
