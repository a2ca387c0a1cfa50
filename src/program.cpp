#include "program.h"

#include "app/command_table.h"
#include "charts/chart_command.h"
#include "commands/data/data_commands.h"
#include "commands/edit/edit_commands.h"
#include "commands/file/file_commands.h"
#include "commands/file/protection_commands.h"
#include "commands/format/format_cells_command.h"
#include "commands/insert/insertion.h"
#include "commands/options/options.h"
#include "commands/outline/outline_commands.h"
#include "commands/search/search.h"
#include "commands/sheets/sheet_commands.h"
#include "commands/view/view_commands.h"
#include "engine/edit/primitives.h"
#include "functions/worksheet_functions.h"
#include "tasks/task_commands.h"
#include "tasks/triggers.h"

namespace qalt {

void InstallProgram() {
  InstallWindowCommands();
  InstallFileCommands();
  InstallProtectionCommands();
  InstallWorksheetFunctions();
  InstallEditPrimitives();
  InstallFormatCellsCommand();
  InstallChartCommands();
  InstallEditCommands();
  InstallSearchCommands();
  InstallViewCommands();
  InstallSheetCommands();
  InstallInsertCommands();
  InstallOptionsCommand();
  InstallDataCommands();
  InstallOutlineCommands();
  InstallTaskCommands();
  InstallTaskTriggers();
}

}  // namespace qalt
