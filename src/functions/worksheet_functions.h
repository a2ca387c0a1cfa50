// The library of worksheet functions.
#pragma once

namespace qalt {

// Gives every worksheet function of the function table its handler.
void InstallWorksheetFunctions();

}  // namespace qalt
