// The additional sheet in whose text cells a workbook's tasks travel through foreign files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/workbook.h"

namespace qalt {

inline constexpr std::u16string_view kTaskSheetName = u"#QaltData#";

// The sheet's own name, unless a reader would take it for the task-data sheet and drop it.
std::u16string SheetNameInFile(const Sheet& sheet);

// Gives the cells of the task-data sheet, row by row. The formats differ in the code that they
// have for a task without a trigger.
void ForEachTaskDataCell(const TaskList& tasks, std::u16string_view no_trigger_code,
                         const std::function<void(CellPosition, std::u16string_view)>& take);

// Rebuilds the tasks from the cells, which must come in the same order.
class TaskDataImporter {
 public:
  explicit TaskDataImporter(TaskList& tasks) : tasks_(tasks) {}

  void ImportTaskDataCell(CellPosition at, std::u16string_view text);

 private:
  TaskList& tasks_;
  std::optional<int> current_;
};

}  // namespace qalt
