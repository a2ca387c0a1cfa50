/*
 * Fills the function table and then the command table by calling one installer after another.
 * InstallWindowCommands has to come before the other command installers, because it starts the
 * table afresh and would drop whatever they had put in.
 */
#include "program.h"

#include "app/command_table.h"
#include "charts/chart_commands.h"
#include "commands/data/data_commands.h"
#include "commands/edit/edit_commands.h"
#include "commands/file/file_commands.h"
#include "commands/file/protection_commands.h"
#include "commands/format/format_cells_commands.h"
#include "commands/insert/insert_commands.h"
#include "commands/options/options_commands.h"
#include "commands/outline/outline_commands.h"
#include "commands/search/search_commands.h"
#include "commands/sheets/sheet_commands.h"
#include "commands/view/view_commands.h"
#include "engine/edit/primitives.h"
#include "functions/worksheet_functions.h"
#include "tasks/task_commands.h"
#include "tasks/triggers.h"

namespace qalt {

void InstallProgram() {
  // The function table.
  InstallWorksheetFunctions();
  InstallEditPrimitives();
  InstallTaskCommands();

  // The command table, which the window's own commands start afresh.
  InstallWindowCommands();
  // From here on each call adds to the table just begun. A new command installer belongs below
  // InstallWindowCommands too.
  InstallChartCommands();
  InstallDataCommands();
  InstallEditCommands();
  InstallFileCommands();
  InstallFormatCellsCommands();
  InstallInsertCommands();
  InstallOptionsCommands();
  InstallOutlineCommands();
  InstallProtectionCommands();
  InstallSearchCommands();
  InstallSheetCommands();
  InstallViewCommands();
  InstallTaskTriggers();
}

}  // namespace qalt
