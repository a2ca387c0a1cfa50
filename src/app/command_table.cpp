/*
 * Keeps one program-wide map from command id to handler, whose three possible signatures
 * RunCommand calls through one visitor.
 */
#include "app/command_table.h"

#include <map>

namespace qalt {
namespace {

std::map<Command, CommandRow>& Table() {
  // Built on first use, so rows can be installed even during static initialization.
  static std::map<Command, CommandRow> table;
  return table;
}

struct Caller {
  bool operator()(void (*handler)()) const {
    handler();
    return true;
  }
  bool operator()(bool (*handler)()) const { return handler(); }
  bool operator()(bool (*handler)(CommandCall&)) const { return handler(call); }

  // Held by reference, so what a handler writes reaches RunCommand's caller.
  CommandCall& call;
};

}  // namespace

void InstallCommands(std::span<const CommandRow> rows) {
  for (const CommandRow& row : rows) Table().insert_or_assign(row.id, row);
}

void ClearCommands() { Table().clear(); }

std::optional<bool> RunCommand(Command id, CommandCall& call) {
  const auto found = Table().find(id);
  if (found == Table().end()) return std::nullopt;
  return std::visit(Caller{call}, found->second.handler);
}

}  // namespace qalt
