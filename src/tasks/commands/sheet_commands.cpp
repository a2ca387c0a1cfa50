// The task commands for the workbook and its sheets.
#include "commands/sheets/sheet_commands.h"

#include "app/application.h"
#include "engine/interpreter.h"
#include "tasks/commands/families.h"
#include "tasks/commands/support.h"
#include "tasks/execute_task.h"

namespace qalt {
namespace {

std::u16string WorkbookName() { return CurrentWorkbook().file_name; }

// An argument can clear the mark as well as set it.
bool Modified(std::optional<Logical> on) {
  const bool before = CurrentWorkbook().modified();
  if (on) CurrentWorkbook().SetModified(IsOn(*on));
  return before;
}

int SheetsCount() { return CurrentWorkbook().sheet_count(); }

OwnedValue SheetName(int number) {
  // The number is checked before the lookup, whose result is used without a test for null. With
  // three sheets, 1 to 3 become the indexes 0 to 2, and 0 or 4 gives the error value.
  if (number < 1 || number > SheetsCount()) return CellValue::Error(ErrorValue::Val);
  return OwnedValue::Text(CurrentWorkbook().SheetAt(number - 1)->name);
}

// The reverse of SheetName: the sheet with index 0 gives 1.
NumberResult SheetIndex(const std::u16string& name) {
  const std::optional<int> index = CurrentWorkbook().FindSheet(name);
  if (!index) return ErrorValue::Val;
  return *index + 1;
}

// A name that is blank or taken is refused, as RenameSheet refuses it.
void InsertSheet(const std::u16string& name) {
  if (!IsBlankSheetName(name) && !CurrentWorkbook().FindSheet(name)) AppendSheet(name);
}

// The task's current sheet keeps its place among the others, unless it is the one that went.
void RenumberCurrentSheet(int deleted) {
  // Sheets behind the deleted one move up by one index. If sheet 1 goes, a current sheet 3 becomes
  // 2 and a current sheet 0 stays. If the current sheet was 1 itself, the active sheet takes over.
  // The old index is read once, so the second test does not see what the first one set.
  ValueStack& stack = CurrentInterpreter().stack();
  const int current = stack.context().sheet;
  if (current == deleted) MakeActiveSheetCurrent();
  if (current > deleted) stack.SetContextSheet(current - 1);
}

void DeleteSheet(const std::u16string& name) {
  const std::optional<int> index = CurrentWorkbook().FindSheet(name);
  if (!index) return;
  // The deletion may not take place, so the counts before and after decide. Running tasks and the
  // current sheet are renumbered only when a sheet has really gone; otherwise their indexes would
  // point at the wrong sheets.
  const int count = SheetsCount();
  DeleteSheetAndRecalculate(*index);
  if (SheetsCount() < count) {
    FixRunningTasksAfterDelete(*index);
    RenumberCurrentSheet(*index);
  }
}

void RenameSheet(const std::u16string& name) {
  const int index = ActiveSheet().index;
  // The tabs are rebuilt after the name has changed, and the same sheet is then activated again by
  // its index, which renaming does not alter.
  CurrentWorkbook().RenameSheet(index, name);
  App().RebuildSheetTabs();
  App().ActivateSheet(index);
  MarkModified();
}

void HideSheet(Logical hide) {
  CurrentWorkbook().SetSheetHidden(ActiveSheet().index, IsOn(hide));
  MarkModified();
}

// Gives the protection from before the call. Only a call with an argument changes it and marks the
// workbook.
bool ProtectSheet(std::optional<Logical> on) {
  const bool before = ActiveSheet().is_protected;
  if (on) {
    ActiveSheet().is_protected = IsOn(*on);
    MarkModified();
  }
  return before;
}

}  // namespace

void InstallSheetTaskCommands() {
  static constexpr HandlerRow kRows[] = {
      {Function::WorkbookName, TaskCommand<WorkbookName>},
      {Function::Modified, TaskCommand<Modified>},
      {Function::SheetsCount, TaskCommand<SheetsCount>},
      {Function::SheetName, TaskCommand<SheetName>},
      {Function::SheetIndex, TaskCommand<SheetIndex>},
      {Function::InsertSheet, TaskCommand<InsertSheet>},
      {Function::DeleteSheet, TaskCommand<DeleteSheet>},
      {Function::RenameSheet, TaskCommand<RenameSheet>},
      {Function::HideSheet, TaskCommand<HideSheet>},
      {Function::ProtectSheet, TaskCommand<ProtectSheet>},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
