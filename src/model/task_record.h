// Tasks as the workbook holds them: in its list, or within the text of a cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/cell_range.h"
#include "model/foundation/grow_array.h"

namespace qalt {

class ByteReader;
class ByteWriter;
class Sheet;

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

// A cell task is a text of the form: display text, "#Icon:" and a number, "#Task:" and the source.

enum class TaskIcon { None, Ok, Cancel, Picture, Sound, Chart, Goto, Web, Email, ComboBox };

struct CellTaskParts {
  std::u16string_view text;  // What the cell displays.
  std::u16string_view task;  // The rest, with its markers.
};

// Writes icon numbers from 1 to 98, and leaves out any other.
std::u16string FormatCellTaskText(std::u16string_view text, std::u16string_view source,
                                  TaskIcon icon);
bool TextHasTaskMarker(std::u16string_view text);
bool CellHasTask(const Sheet& sheet, CellPosition at);
// A number that names no icon reads as Ok.
TaskIcon GetTaskIconNumber(std::u16string_view text);
// A text that carries no task is all display text.
CellTaskParts CutTextAtTaskIcon(std::u16string_view text);
// The display text; all of a text that carries no task.
std::u16string_view ExtractCellTaskText(std::u16string_view text);
// Empty for a text that carries no task.
std::u16string_view ExtractCellTaskSource(std::u16string_view text);

}  // namespace qalt
