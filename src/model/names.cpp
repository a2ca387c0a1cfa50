/*
 * Looks up defined names and task variables by a linear search that ignores case.
 */
#include "model/names.h"

#include "model/foundation/text.h"
#include "model/recalc_list.h"

namespace qalt {

std::optional<int> NameTable::Find(std::u16string_view name) const {
  return FindIf([&](const DefinedName& entry) { return EqualsNoCase(entry.name, name); });
}

// The entry itself stays, so the indexes of the other names do not move.
void NameTable::FreeEntryCode(int index) {
  (*this)[index].code = {};
  CurrentRecalcList().MarkDirty();
}

std::optional<int> TaskVariableArray::Find(std::u16string_view name) const {
  return FindIf([&](const TaskVariable& variable) { return EqualsNoCase(variable.name, name); });
}

// A variable that is declared again keeps its index, but its old contents are replaced.
std::optional<int> TaskVariableArray::Declare(std::u16string_view name) {
  TaskVariable variable{std::u16string(name)};
  const std::optional<int> index = Find(name);
  if (!index) return Add(std::move(variable));
  (*this)[*index] = std::move(variable);
  return index;
}

}  // namespace qalt
