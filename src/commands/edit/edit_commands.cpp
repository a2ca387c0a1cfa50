/*
 * Installs the edit commands by calling one installer for each family.
 */
#include "commands/edit/edit_commands.h"

namespace qalt {

void InstallEditCommands() {
  InstallCellCommands();
  InstallClipboardCommands();
  InstallFillCommands();
  InstallRowColumnCommands();
  InstallSortCommands();
}

}  // namespace qalt
