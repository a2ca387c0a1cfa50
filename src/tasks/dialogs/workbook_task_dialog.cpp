// The Workbook Task dialog, which lists the tasks and says what starts each.
#include "app/application.h"
#include "app/dialogs.h"
#include "engine/compile/compiler.h"
#include "model/rules/protection.h"
#include "resources/dialogs/tasks.h"
#include "resources/strings.h"
#include "tasks/dialogs/task_dialogs.h"
#include "tasks/execute_task.h"
#include "tasks/global_tasks.h"

namespace qalt {
namespace {

using Control = WorkbookTaskControl;

constexpr size_t kMaxMenuTextLength = 49;

// A menu item without a text of its own shows the task's name. Other kinds show their reference,
// or nothing while none is set.
std::u16string TriggerText(const TaskRecord& task) {
  if (task.kind == TriggerKind::MenuItem) {
    return task.menu_text.empty() ? task.name : task.menu_text;
  }
  return task.HasTrigger() ? ReferenceToText(task.trigger, Addressing::Absolute) : u"";
}

// Ends with kOk when the selected task is to be run.
class WorkbookTaskDialogProc : public DialogProc {
 public:
  WorkbookTaskDialogProc() : DialogProc(kWorkbookTaskDialog, u"task", MenuBarId::WorkbookTask) {}

 private:
  void Load() override {
    AddStrings(Control::RunOn, StringId::TriggerNone, StringId::TriggerNewValue);
    Refill(selected_.value_or(0));
  }

  void OnSelectionChange(platform::Id /*list*/) override {
    // At this point selected_ still names the former task although the list shows the new one, so
    // the page is stored first and filled afterwards. The other way round, the former task's
    // settings would be lost.
    ApplyWorkbookTaskPage();
    FillWorkbookTaskDialog(Selection(Control::Tasks));
  }

  // There is no way out but Done, which keeps what has been changed.
  void OnOk() override { OnCancel(); }
  void OnCancel() override {
    // A setting that is refused keeps the dialog open, with the focus on the field to correct.
    if (ApplyWorkbookTaskPage()) End(platform::kCancel);
  }

  void OnCommand(platform::Id id) override {
    switch (id.As<DialogCommand>()) {
      case DialogCommand::Run:
        if (ApplyWorkbookTaskPage()) End(platform::kOk);
        break;
      case DialogCommand::New:
        ApplyWorkbookTaskPage();
        // With the selection cleared, the Define Task dialog adds a task instead of editing one.
        // It shares this selection through the workbook.
        selected_.reset();
        EditTask();
        break;
      case DialogCommand::Edit:
        ApplyWorkbookTaskPage();
        EditTask();
        break;
      case DialogCommand::Delete: DeleteTask(); break;
      case DialogCommand::MoveUp: MoveTask(-1); break;
      case DialogCommand::MoveDown: MoveTask(1); break;
      default: break;
    }
  }

  void EditTask() {
    ShowDefineTaskDialog();
    // The list is rebuilt because the name may have changed or a task been added. If a new task
    // was cancelled, nothing is selected.
    Refill(selected_.value_or(platform::kNoSelection));
  }

  void DeleteTask() {
    if (!selected_) return;
    ApplyWorkbookTaskPage();
    tasks_.RemoveTasks(*selected_);
    // The first task becomes the selected one, or none if the list is now empty, as index 0 then
    // lies outside it.
    Refill(0);
    workbook_.SetModified(true);
  }

  void MoveTask(int places) {
    // Covers both ends of the list: moving index 0 up asks for -1, and moving the last one down
    // asks for the index past the end.
    if (!selected_ || !tasks_.HasIndex(*selected_ + places)) return;
    tasks_.Swap(*selected_, *selected_ + places);
    // The selection follows the task to its new place.
    Refill(*selected_ + places);
    workbook_.SetModified(true);
  }

  void Refill(int index) {
    ClearItems(Control::Tasks);
    for (const TaskRecord& task : tasks_) AddItem(Control::Tasks, task.name);
    FillWorkbookTaskDialog(index);
  }

  // Selects the task and shows its settings. An index outside the list selects none.
  void FillWorkbookTaskDialog(int index) {
    const bool has_task = tasks_.HasIndex(index);
    selected_ = has_task ? std::optional(index) : std::nullopt;
    // Without a task, a default record supplies the values, so the controls show cleared settings
    // through the same code.
    const TaskRecord task = has_task ? tasks_[index] : TaskRecord();

    Select(Control::Tasks, index);
    Select(Control::RunOn, static_cast<int>(task.kind));
    SetText(Control::Trigger, TriggerText(task));
    SetChecked(Control::Global, task.global);

    Enable(Control::RunOn, has_task);
    Enable(Control::Trigger, task.kind != TriggerKind::None);
    Enable(Control::Global, has_task);
    for (const auto item : {DialogCommand::Run, DialogCommand::Edit, DialogCommand::Delete}) {
      EnableMenuBarItem(*this, item, has_task);
    }
    // In a list of three, index 0 can only move down, index 2 only up, and index 1 both ways.
    EnableMenuBarItem(*this, DialogCommand::MoveUp, has_task && index > 0);
    EnableMenuBarItem(*this, DialogCommand::MoveDown, has_task && tasks_.HasIndex(index + 1));
  }

  // Stores the settings in the selected task. False, after telling the user, when one is wrong.
  bool ApplyWorkbookTaskPage() {
    // Having nothing to store counts as success, so that the dialog can be closed with an empty
    // list.
    if (!selected_) return true;
    TaskRecord& task = tasks_[*selected_];
    Store(task.global, IsChecked(Control::Global));

    const TriggerKind kind{Selection(Control::RunOn)};
    // The text in the trigger field still belongs to the former kind. It is therefore not read,
    // and both the reference and the menu text are reset for the new kind.
    if (kind != task.kind) {
      Store(task.kind, kind);
      task.trigger = TaskRecord().trigger;
      task.menu_text.clear();
      return true;
    }
    if (kind == TriggerKind::None) return true;
    return kind == TriggerKind::MenuItem ? StoreMenuText(task) : StoreTrigger(task);
  }

  bool StoreMenuText(TaskRecord& task) {
    // Longer texts are cut to the limit without a message. If the field shows the task's name for
    // want of a menu text, that name is stored as the menu text.
    const std::u16string text = Text(Control::Trigger).substr(0, kMaxMenuTextLength);
    if (text.empty()) return Refuse(Error::MenuTextExpected);
    Store(task.menu_text, text);
    return true;
  }

  bool StoreTrigger(TaskRecord& task) {
    // Only a text that differs from what the stored trigger shows is parsed, or any text while
    // there is no trigger yet.
    const std::u16string text = Text(Control::Trigger);
    // A global task may name a sheet that this workbook lacks, and its text would not read back.
    if (!task.HasTrigger() || text != TriggerText(task)) {
      const std::optional<ReferenceArea> trigger = ParseReferenceText(text);
      if (!trigger) return Refuse(Error::ReferenceExpected);
      task.trigger = *trigger;
    }
    workbook_.SetModified(true);
    return true;
  }

  // The exchange hands back the old value, so storing an equal one does not mark the workbook as
  // modified.
  template <typename T>
  void Store(T& setting, const T& value) {
    if (std::exchange(setting, value) != value) workbook_.SetModified(true);
  }

  // Clears what an earlier step may have left, so that this error is the one reported. It gives
  // false so that callers can return its result directly.
  bool Refuse(Error error) {
    ErrorStatus::Clear();
    ErrorStatus::Set(error);
    ErrorStatus::Report();
    SetFocus(Control::Trigger);
    return false;
  }

  // Has to stay the first of these members: they are initialized in the order of declaration, and
  // the other two are bound through it. Both are references, so changes reach the workbook at
  // once.
  Workbook& workbook_ = CurrentWorkbook();
  TaskList& tasks_ = workbook_.tasks;
  std::optional<int>& selected_ = workbook_.selected_task;
};

}  // namespace

void ShowWorkbookTaskDialog() {
  if (IsWorkbookOrSheetProtected()) return;
  const Workbook& workbook = CurrentWorkbook();
  // The items are taken out before the dialog and put back after it, since names, order and kinds
  // may all change in between.
  App().RemoveTaskMenuItems();
  const bool run = WorkbookTaskDialogProc().Accepted();
  App().InsertTaskMenuItems();
  SaveGlobalTasks(workbook);
  // Run can also end the dialog with no task selected, as there is then nothing to refuse, so the
  // selection is tested here. The task starts only after the menu is restored and the global tasks
  // are saved.
  if (run && workbook.selected_task) {
    App().InvalidateViewNow(Repaint::Full);
    ExecuteTaskByIndex(workbook.tasks, *workbook.selected_task);
  }
}

}  // namespace qalt
