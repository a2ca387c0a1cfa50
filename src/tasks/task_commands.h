// The commands that tasks can call.
#pragma once

namespace qalt {

// Gives the task commands of the function table their handlers.
void InstallTaskCommands();

}  // namespace qalt
