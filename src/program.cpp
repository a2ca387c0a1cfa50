#include "program.h"

#include "app/command_table.h"
#include "engine/edit/primitives.h"
#include "functions/worksheet_functions.h"

namespace qalt {

void InstallProgram() {
  InstallWindowCommands();
  InstallWorksheetFunctions();
  InstallEditPrimitives();
}

}  // namespace qalt
