/*
 * Adds tasks to the workbook's list and searches it by name or by where they are kept.
 */
#include "model/book/task_record.h"

#include "model/foundation/text.h"

namespace qalt {

// The other fields keep their defaults, so a new task has no trigger and counts as a workbook
// task.
std::optional<int> TaskList::AddTask(std::u16string_view name, std::u16string_view source) {
  return Add({.name = std::u16string(name), .source = std::u16string(source)});
}

std::optional<int> TaskList::FindByName(std::u16string_view name) const {
  return FindIf([&](const TaskRecord& task) { return EqualsNoCase(task.name, name); });
}

bool TaskList::HasWorkbookTasks() const {
  return FindIf([](const TaskRecord& task) { return !task.global; }).has_value();
}

}  // namespace qalt
