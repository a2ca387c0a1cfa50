/*
 * Turns a workbook's tasks into rows of text cells and back. On the way out, each task that is not
 * global gives its name, kind, trigger and source, and a long source runs on over further rows. On
 * the way in, a name cell starts a task and the cells after it fill that task until the next name.
 * The kind must arrive before the trigger, because it decides how the trigger's text is read.
 */
#include "files/excel/task_sheet.h"

#include "engine/compile/compiler.h"
#include "files/excel/biff_strings.h"
#include "resources/dialogs/tasks.h"

namespace qalt {
namespace {

constexpr std::u16string_view kWarning =
    u"Qalt import/export internal data - do not modify this sheet!";
constexpr int kFirstTaskRow = 4;
constexpr size_t kPieceLength = 250;

enum Column { kNameColumn = 0, kKindColumn = 1, kTriggerColumn = 2, kSourceColumn = 5 };

std::u16string_view KindCode(TriggerKind kind, std::u16string_view no_trigger_code) {
  switch (kind) {
    case TriggerKind::MenuItem: return u"m.";
    case TriggerKind::TapOnCell: return u"tt";
    case TriggerKind::NewValue: return u"e.";
    default: return no_trigger_code;
  }
}

// Looser than KindCode: the first letter settles "m" and "e", and a "t" among the first two
// characters means a tap. Anything else, even an empty text, is no trigger.
TriggerKind KindOfCode(std::u16string_view code) {
  if (code.starts_with(u'm')) return TriggerKind::MenuItem;
  if (code.starts_with(u'e')) return TriggerKind::NewValue;
  const bool is_tap = code.substr(0, 2).find(u't') != code.npos;
  return is_tap ? TriggerKind::TapOnCell : TriggerKind::None;
}

// False when the text yields no trigger, upon which the importer resets the task's kind.
bool SetTrigger(TaskRecord& task, std::u16string_view text) {
  if (task.kind == TriggerKind::MenuItem) {
    task.menu_text = CutText(text, kMaxTaskTriggerLength);
    return !text.empty();
  }
  const ErrorAttempt attempt;
  const std::optional<ReferenceArea> trigger = ParseReferenceText(text);
  if (trigger) task.trigger = *trigger;
  return trigger.has_value();
}

}  // namespace

std::u16string SheetNameInFile(const Sheet& sheet) {
  std::u16string name = sheet.name;
  // Only an exact match is renamed. Underscores are added until no sheet has the name, so
  // "#QaltData#" becomes "#QaltData#_", or gets two if that is taken.
  if (name != kTaskSheetName) return name;
  while (CurrentWorkbook().FindSheet(name)) name += u'_';
  return name;
}

void ForEachTaskDataCell(const TaskList& tasks, std::u16string_view no_trigger_code,
                         const std::function<void(CellPosition, std::u16string_view)>& take) {
  take({}, kWarning);
  int row = kFirstTaskRow;
  for (const TaskRecord& task : tasks) {
    if (task.global) continue;
    take({row, kNameColumn}, task.name);
    take({row, kKindColumn}, KindCode(task.kind, no_trigger_code));
    if (task.kind == TriggerKind::MenuItem) {
      take({row, kTriggerColumn}, task.menu_text);
    } else if (task.kind != TriggerKind::None) {
      take({row, kTriggerColumn}, task.HasTrigger() ? ReferenceToText(task.trigger) : u"");
    }
    // A task without a source still uses up its row.
    if (task.source.empty()) ++row;
    // The first piece shares the row of the name. A source of 600 plain characters from row 4
    // fills rows 4 to 6 with 250, 250 and 100, and the next task starts at row 7.
    for (std::u16string_view rest = task.source; !rest.empty(); ++row) {
      const std::u16string_view piece = CutText(rest, kPieceLength);
      take({row, kSourceColumn}, piece);
      rest.remove_prefix(piece.size());
    }
  }
}

void TaskDataImporter::ImportTaskDataCell(CellPosition at, std::u16string_view text) {
  if (at.row < kFirstTaskRow) return;
  // No longer than the task editor lets them be, which is as long as the workbook's file holds.
  if (at.column == kNameColumn) current_ = tasks_.AddTask(CutText(text, kMaxTaskNameLength), u"");
  // Cells ahead of the first name belong to no task.
  if (!current_) return;
  TaskRecord& task = tasks_[*current_];
  if (at.column == kKindColumn) task.kind = KindOfCode(text);
  if (at.column == kSourceColumn) {
    // Pieces are joined up to the limit. The min keeps the unsigned subtraction from wrapping, and
    // a full source takes nothing more.
    task.source +=
        CutText(text, kMaxTaskDefinitionLength -
                          std::min<size_t>(task.source.size(), kMaxTaskDefinitionLength));
  }
  if (at.column == kTriggerColumn && task.kind != TriggerKind::None && !SetTrigger(task, text)) {
    task.kind = TriggerKind::None;
  }
}

}  // namespace qalt
