// Puts the floors together.
#pragma once

namespace qalt {

// Gives every function and every command its handler. The program, the driver and the end-to-end
// tests all start with this.
void InstallProgram();

}  // namespace qalt
