/*
 * Finds and declares task variables by name.
 */
#include "model/book/task_variables.h"

#include "model/foundation/text.h"

namespace qalt {

std::optional<int> TaskVariableArray::Find(std::u16string_view name) const {
  return FindIf([&](const TaskVariable& variable) { return EqualsNoCase(variable.name, name); });
}

std::optional<int> TaskVariableArray::Declare(std::u16string_view name) {
  // The name is copied before the old entry is replaced, since it may be a view of that entry's
  // own text.
  TaskVariable variable{std::u16string(name)};
  const std::optional<int> index = Find(name);
  if (!index) return Add(std::move(variable));
  (*this)[*index] = std::move(variable);
  return index;
}

}  // namespace qalt
