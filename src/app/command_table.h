// The table from command id to handler: the one way by which the window reaches the floors above.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "resources/commands.h"

namespace qalt {

// What goes to and from the internal commands that need more than their id.
struct CommandCall {
  int64_t number = 0;
  std::u16string text;
};

// A handler reports failure through the ErrorStatus, which the window shows after the command.
struct CommandRow {
  Command id;
  std::variant<void (*)(), bool (*)(), bool (*)(CommandCall&)> handler;
};

// Gives each row's command its handler, in place of any earlier one:
//   constexpr CommandRow kRows[] = {{Command::Sort, SortCommand},
//                                   {Command::Zoom70, [] { SetZoomAllSheets(70); }}};
//   InstallCommands(kRows);
void InstallCommands(std::span<const CommandRow> rows);
void ClearCommands();

// The handler's result, which is true for one that has none. Nothing when there is no handler.
std::optional<bool> RunCommand(Command id, CommandCall& call);
inline std::optional<bool> RunCommand(Command id, CommandCall&& call = {}) {
  return RunCommand(id, call);
}

// Starts the table afresh, with the commands that the window carries out itself.
void InstallWindowCommands();

}  // namespace qalt
