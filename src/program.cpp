#include "program.h"

#include "app/command_table.h"
#include "charts/chart_command.h"
#include "commands/format/format_cells_command.h"
#include "commands/edit/edit_commands.h"
#include "engine/edit/primitives.h"
#include "functions/worksheet_functions.h"

namespace qalt {

void InstallProgram() {
  InstallWindowCommands();
  InstallWorksheetFunctions();
  InstallEditPrimitives();
  InstallFormatCellsCommand();
  InstallChartCommands();
  InstallEditCommands();
}

}  // namespace qalt
