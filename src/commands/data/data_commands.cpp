/*
 * Ties the data commands to their functions in one table and hands it to the command installer.
 */
#include "commands/data/data_commands.h"

#include "app/command_table.h"

namespace qalt {

void InstallDataCommands() {
  constexpr CommandRow kRows[] = {
      {Command::Filter, ToggleAutoFilter},
      {Command::EditFilterColumn,
       [](CommandCall& call) {
         // The call's number is a column of the sheet, not a position within the filter.
         EditFilterColumn(static_cast<int>(call.number));
         return true;
       }},
      {Command::Validation, ValidationCommand},
      {Command::OpenValidationList, OpenValidationList},
      {Command::GoalSeek, GoalSeekCommand},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
