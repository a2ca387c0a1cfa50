// The Define Task and Cell Task dialogs, in which the source of a task is typed.
#include "app/active_cell.h"
#include "app/application.h"
#include "app/dialogs.h"
#include "commands/insert/insert_character.h"
#include "commands/insert/insert_function.h"
#include "engine/function_table.h"
#include "model/rules/protection.h"
#include "resources/dialogs/tasks.h"
#include "tasks/dialogs/task_dialogs.h"
#include "tasks/execute_task.h"

namespace qalt {
namespace {

using Control = TaskEditorControl;

constexpr std::u16string_view kNewTaskName = u"TaskName";
// Of a cell's text and its task together, which leaves the markers their room in 255 characters.
constexpr size_t kMaxCellTaskLength = 234;

class TaskEditorProc : public DialogProc {
 public:
  using DialogProc::DialogProc;

 protected:
  // Shows the first error of the definition, and puts the caret there.
  bool CheckDefinition() {
    // No position means that the syntax is right. Otherwise the check has left its error in
    // ErrorStatus, which is reported before the caret moves.
    const std::optional<int> position = CheckTaskSyntax(Text(Control::Definition));
    if (!position) return true;
    ErrorStatus::Report();
    SetFocus(Control::Definition);
    SetTextSelection(Control::Definition, {*position, *position});
    return false;
  }

 private:
  void OnCommand(platform::Id id) override {
    if (id == DialogCommand::InsertFunction) InsertFunction();
    if (id == DialogCommand::InsertChar) InsertChar();
  }

  void InsertFunction() {
    const std::optional<FunctionIndex> function = ChooseFunctionForTask();
    if (!function) return;
    const FunctionEntry& entry = GetFunctionEntry(*function);
    SetFocus(Control::Definition);
    ReplaceSelection(Control::Definition, std::u16string(entry.name) + u"()");
    // The caret goes between the parentheses when the function takes arguments: a text of five
    // characters inserted at the start ends at 5, and the caret is put at 4. Without arguments it
    // stays behind the closing one.
    if (entry.max_arguments > 0) {
      const int caret = GetTextSelection(Control::Definition).end - 1;
      SetTextSelection(Control::Definition, {caret, caret});
    }
  }

  void InsertChar() {
    if (const std::optional<char16_t> character = ChooseSpecialCharacter()) {
      ReplaceSelection(Control::Definition, std::u16string(1, *character));
    }
  }
};

class DefineTaskDialogProc : public TaskEditorProc {
 public:
  DefineTaskDialogProc()
      : TaskEditorProc(kDefineTaskDialog, u"define_task", MenuBarId::DefineTask) {}

 private:
  void Load() override {
    // With no task selected, the placeholder name is offered and the definition stays empty. The
    // name is selected in full, so typing replaces it.
    SetText(Control::Name, selected_ ? tasks_[*selected_].name : kNewTaskName);
    SelectAll(Control::Name);
    if (selected_) SetText(Control::Definition, tasks_[*selected_].source);
  }

  // The task is stored before it is checked, so that it can call itself by its name.
  void OnOk() override {
    const std::u16string name = Text(Control::Name);
    const std::u16string source = Text(Control::Definition);
    // With either field empty, nothing is stored and the dialog stays open.
    if (name.empty() || source.empty()) return;
    if (selected_) {
      tasks_[*selected_].name = name;
      tasks_[*selected_].source = source;
    } else {
      // Writes through to the workbook's own selection. If the check below then fails, the new
      // task is already the selected one, and the next OK updates it instead of adding a second.
      // When no task could be added, the error is shown and the dialog stays open.
      selected_ = tasks_.AddTask(name, source);
      if (!selected_) return ErrorStatus::Report();
    }
    // Marked before the check, because the task has been stored by now and stays so even if the
    // check fails and the user cancels.
    CurrentWorkbook().SetModified(true);
    if (CheckDefinition()) End(platform::kOk);
  }

  TaskList& tasks_ = CurrentWorkbook().tasks;
  std::optional<int>& selected_ = CurrentWorkbook().selected_task;
};

class CellTaskDialogProc : public TaskEditorProc {
 public:
  CellTaskDialogProc() : TaskEditorProc(kCellTaskDialog, u"cell_task", MenuBarId::CellTask) {}

 private:
  void Load() override {
    AddStrings(Control::Icon, StringId::IconNone, StringId::IconComboBox);
    // A cell that holds no text, such as a number, is shown as empty text without a task.
    const CellValue value = ActiveSheet().GetCellValue(EditedCell());
    const std::u16string_view text = value.IsText() ? value.GetString() : u"";
    SetText(Control::CellText, ExtractCellTaskText(text));
    SelectAll(Control::CellText);
    Select(Control::Icon, static_cast<int>(GetTaskIconNumber(text)));
    SetText(Control::Definition, ExtractCellTaskSource(text));
  }

  void OnOk() override {
    std::u16string text = Text(Control::CellText);
    const std::u16string source = Text(Control::Definition);
    // The two lengths count together: 200 characters of text leave room for a source of 34, and 35
    // are refused.
    if (text.size() + source.size() > kMaxCellTaskLength) {
      ErrorStatus::Set(Error::TaskTooLong);
      ErrorStatus::Report();
      SetFocus(Control::Definition);
      return;
    }
    // An empty source skips the check and commits the text alone, which is how a task is taken out
    // of a cell.
    if (!source.empty()) {
      if (!CheckDefinition()) return;
      text = FormatCellTaskText(text, source, TaskIcon{Selection(Control::Icon)});
    }
    App().CommitTextToActiveCell(text);
    End(platform::kOk);
  }
};

}  // namespace

void ShowDefineTaskDialog() { DefineTaskDialogProc().Run(); }

// Protection is tested here, before the dialog opens; OnOk commits without asking again.
void ShowCellTaskDialog() {
  if (!IsWorkbookOrSheetProtected()) CellTaskDialogProc().Run();
}

}  // namespace qalt
