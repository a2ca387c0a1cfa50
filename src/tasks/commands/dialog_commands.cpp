// The task commands that wait for the user. They first show the sheet as the task has left it.
#include <vector>

#include "app/application.h"
#include "app/dialogs.h"
#include "charts/chart_commands.h"
#include "commands/file/file_browser.h"
#include "commands/search/search_commands.h"
#include "engine/compile/typed_input.h"
#include "resources/dialogs/tasks.h"
#include "tasks/commands/families.h"
#include "tasks/commands/support.h"
#include "tasks/range_items.h"

namespace qalt {
namespace {

void ShowSheet() {
  StopIfQuitting();
  App().InvalidateViewNow(Repaint::Full);
}

// The title is kept as a view, so the caller's string must outlive the dialog. The text is copied,
// which lets InputBox pass a temporary. Only OnOk changes it, so text() gives the initial text
// until the user accepts.
class InputBoxDialogProc : public DialogProc {
 public:
  InputBoxDialogProc(std::u16string_view title, std::u16string_view text)
      : DialogProc(kInputBoxDialog, {}), title_(title), text_(text) {}

  const std::u16string& text() const { return text_; }

 private:
  void Load() override {
    SetCaption(title_);
    SetText(InputBoxControl::Text, text_);
    SelectAll(InputBoxControl::Text);
  }

  void OnOk() override {
    text_ = Text(InputBoxControl::Text);
    End(platform::kOk);
  }

  std::u16string_view title_;
  std::u16string text_;
};

// Holds views of the title and the items, so both must live until Choose returns. Only OnOk sets
// chosen_.
class ListBoxDialogProc : public DialogProc {
 public:
  ListBoxDialogProc(std::u16string_view title, std::span<const std::u16string> items)
      : DialogProc(kListBoxDialog, {}), title_(title), items_(items) {}

  // The index of the item that the user chooses.
  std::optional<int> Choose() {
    ShowSheet();
    // An accepted dialog with nothing selected counts as no choice, so callers need not test the
    // index for kNoSelection.
    return Accepted() && chosen_ != platform::kNoSelection ? std::optional(chosen_) : std::nullopt;
  }

 private:
  void Load() override {
    SetCaption(title_);
    for (const std::u16string& item : items_) AddItem(ListBoxControl::Items, item);
    Select(ListBoxControl::Items, 0);
  }

  void OnOk() override {
    chosen_ = Selection(ListBoxControl::Items);
    End(platform::kOk);
  }

  std::u16string_view title_;
  std::span<const std::u16string> items_;
  int chosen_ = platform::kNoSelection;
};

// An error value is shown like any other.
void MsgBox(ValueStack& stack) {
  // The text is popped first, then replaced by the text of the error if one is pending. The error
  // is cleared before the empty result goes on the stack.
  std::u16string text = stack.PopStringCopy();
  if (const std::optional<ErrorValue> error = stack.pending_error()) text = ErrorValueText(*error);
  stack.ClearPendingError();
  ShowSheet();
  App().ShowMessage({.text = text, .icon = platform::MessageIcon::Information});
  stack.PushEmpty();
}

bool YesNoBox(const std::u16string& text) {
  ShowSheet();
  return App().ShowMessage({.text = text,
                            .buttons = platform::MessageButtons::YesNo,
                            .icon = platform::MessageIcon::Question}) == platform::Answer::Yes;
}

OwnedValue InputBox(const std::u16string& title, std::optional<std::u16string> initial) {
  // A text over the limit is dropped, not cut: 100 characters open an empty box, while 99 are kept
  // whole.
  if (initial && initial->size() > kMaxInputBoxLength) initial.reset();
  ShowSheet();
  InputBoxDialogProc dialog(title, initial.value_or(u""));
  return dialog.Accepted() ? OwnedValue::Text(dialog.text()) : OwnedValue();
}

CellValue ListBox(const std::u16string& title, const ReferenceArea& range,
                  std::optional<Logical> return_value) {
  std::vector<RangeItem> cells = ItemsOfRange(range);
  std::vector<std::u16string> items;
  items.reserve(cells.size());
  // Only the texts move out of cells. The positions stay, so an index into items fits cells too,
  // as the last line needs.
  for (RangeItem& cell : cells) items.push_back(std::move(cell.text));

  const std::optional<int> chosen = ListBoxDialogProc(title, items).Choose();
  if (!chosen) return CellValue::Error(ErrorValue::NA);
  // Tasks count from 1, so the first item, index 0, gives 1. With return_value true they get the
  // value of the cell instead.
  if (return_value != Logical::True) return CellValue::Number(*chosen + 1);
  return CurrentWorkbook().GetBookCellValue(range.book, range.first_sheet, cells[*chosen].at);
}

// An error value counts as an empty text, which is not listed.
void ListBox2(ValueStack& stack) {
  std::vector<std::u16string> items;
  // Arguments come off the stack last first. With three items argument_count is 4, so the loop
  // pops three and leaves the title for the pop after it. Inserting at the front restores the
  // order of the items.
  for (int left = stack.argument_count() - 1; left > 0; --left) {
    std::u16string item = stack.PopStringCopy();
    if (!item.empty()) items.insert(items.begin(), std::move(item));
  }
  const std::u16string title = stack.PopStringCopy();
  stack.ClearPendingError();

  const std::optional<int> chosen = ListBoxDialogProc(title, items).Choose();
  stack.Push(chosen ? ParseConstant(items[*chosen]).value : OwnedValue());
}

OwnedValue FileBox(const std::u16string& title, const std::optional<std::u16string>& filter,
                   const std::optional<std::u16string>& folder) {
  StopIfQuitting();
  const std::optional<std::u16string> path = BrowseForFile(
      title, filter ? *filter : LoadString(StringId::AllFilesFilter), folder.value_or(u""));
  return path ? OwnedValue::Text(*path) : OwnedValue();
}

// The grid must follow the search, so this task and those that called it let go of the redraw lock.
void FindDialog(const std::optional<OwnedValue>& /*ignored*/) {
  ShowSheet();
  // With two locks held, EndUpdate runs until none is left, and after the search BeginUpdate runs
  // until there are two again, so the tasks that took them can release them as usual.
  const int locks = App().redraw_locks();
  while (App().redraw_locks() > 0) App().EndUpdate();
  FindCommand();
  while (App().redraw_locks() < locks) App().BeginUpdate();
}

// The items are applied from the last to the first, so the first of two that conflict wins.
void Chart(ValueStack& stack) {
  // CurrentChart is set to its defaults first, so that items left out do not keep values from an
  // earlier chart.
  ChartView& chart = CurrentChart();
  chart.SetDefaults();
  for (int left = stack.argument_count(); left > 0; --left) {
    chart.ApplyDefinitionItem(stack.PopStringCopy());
  }
  // On a pending error no chart is shown and no result is pushed here, though the items have
  // already been applied.
  if (!stack.CheckPendingError()) return;
  ShowSheet();
  ChartCommand();
  stack.PushEmpty();
}

}  // namespace

void InstallDialogTaskCommands() {
  // MsgBox, ListBox2 and Chart work on the ValueStack themselves and go in bare; the others have
  // plain parameters and go through TaskCommand.
  static constexpr HandlerRow kRows[] = {
      {Function::MsgBox, MsgBox},
      {Function::YesNoBox, TaskCommand<YesNoBox>},
      {Function::InputBox, TaskCommand<InputBox>},
      {Function::ListBox, TaskCommand<ListBox>},
      {Function::ListBox2, ListBox2},
      {Function::FileBox, TaskCommand<FileBox>},
      {Function::FindDialog, TaskCommand<FindDialog>},
      {Function::Chart, Chart},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
