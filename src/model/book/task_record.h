// The workbook's list of tasks, with what triggers each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/cell_range.h"
#include "model/foundation/grow_array.h"

namespace qalt {

class ByteReader;
class ByteWriter;

enum class TriggerKind { None = 0, MenuItem = 1, TapOnCell = 2, NewValue = 3 };

struct TaskRecord {
  // The first column of a trigger that covers no cell.
  static constexpr int kNoTriggerColumn = -1;

  bool HasTrigger() const { return trigger.range.first_column != kNoTriggerColumn; }
  bool operator==(const TaskRecord&) const = default;

  // A global task as the registry holds it, defined in tasks/. The length counts 16-bit units. A
  // record that makes no sense reads as nothing, and fails the reader if its end is unknown.
  size_t RegistryLength() const;
  void WriteRegistryRecord(ByteWriter& out) const;
  static std::optional<TaskRecord> ReadRegistryRecord(ByteReader& in);

  std::u16string name;
  std::u16string source;
  bool global = false;  // Kept in the registry, and never in the workbook's file.
  TriggerKind kind = TriggerKind::None;
  // One that names no sheet holds for every sheet.
  ReferenceArea trigger{.range = {.first_column = kNoTriggerColumn}};
  std::u16string menu_text;
};

// Menu commands and compiled calls name a task by its index.
class TaskList : public GrowArray<TaskRecord> {
 public:
  std::optional<int> AddTask(std::u16string_view name, std::u16string_view source);
  // Without regard to case.
  std::optional<int> FindByName(std::u16string_view name) const;
  void RemoveTasks(int index, int count = 1) { RemoveAt(index, count); }
  void Swap(int a, int b) { std::swap((*this)[a], (*this)[b]); }
  // Whether any task is not global.
  bool HasWorkbookTasks() const;
};

}  // namespace qalt
