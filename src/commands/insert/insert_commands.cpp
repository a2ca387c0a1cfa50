/*
 * Ties the commands for inserting into a cell and for defining names to the functions that carry
 * them out, in one table that goes to InstallCommands.
 */
#include "commands/insert/insert_commands.h"

#include "app/command_table.h"
#include "commands/insert/defined_names.h"
#include "commands/insert/insert_character.h"
#include "commands/insert/insert_function.h"
#include "commands/insert/quick_entry.h"
#include "model/foundation/locale_settings.h"

namespace qalt {

void InstallInsertCommands() {
  // The decimal separator is read when its command runs, not when the table is installed, so a
  // changed locale takes effect.
  constexpr CommandRow kRows[] = {
      {Command::InsertChar, InsertCharCommand},
      {Command::InsertDecimalSeparator,
       [] { InsertCharIntoEditor(CurrentLocale().decimal_separator); }},
      {Command::InsertMinus, [] { InsertCharIntoEditor(u'-'); }},
      {Command::InsertFunction, InsertFunctionCommand},
      {Command::AutoSum, AutoSumCommand},
      {Command::InsertName, InsertNameCommand},
      {Command::DefineName, DefineNameCommand},
      {Command::QuickEntry, QuickEntryCommand},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
