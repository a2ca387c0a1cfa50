// Clear, Insert Cells, Delete Cells and the three font styles.
#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/edit/edit_commands.h"
#include "commands/edit/range_steps.h"
#include "resources/dialogs/editing.h"

namespace qalt {
namespace {

class InsertDeleteCellsDialogProc : public DialogProc {
 public:
  explicit InsertDeleteCellsDialogProc(const platform::DialogTemplate& layout)
      : DialogProc(layout, u"insert_delete") {}

  Axis axis() const { return axis_; }

 private:
  void Load() override { SetChecked(InsertDeleteControl::Rows, true); }

  void OnOk() override {
    axis_ = IsChecked(InsertDeleteControl::Rows) ? Axis::Rows : Axis::Columns;
    End(platform::kOk);
  }

  Axis axis_ = Axis::Rows;
};

// Asks, unless whole rows or columns are selected. Nothing when the user cancels.
std::optional<Axis> ChooseAxis(const platform::DialogTemplate& layout) {
  const CellRange& range = ActiveSheet().selection.range;
  if (range.IsWholeColumns()) return Axis::Columns;
  if (range.IsWholeRows()) return Axis::Rows;
  InsertDeleteCellsDialogProc dialog(layout);
  return dialog.Accepted() ? std::optional(dialog.axis()) : std::nullopt;
}

void InsertCellsCommand() {
  if (const auto axis = ChooseAxis(kInsertCellsDialog)) InsertCellsWithUndo(App().history, *axis);
}

void DeleteCellsCommand() {
  if (const auto axis = ChooseAxis(kDeleteCellsDialog)) DeleteCellsWithUndo(App().history, *axis);
}

template <ClearWhat kWhat>
void ClearCommand() {
  ClearWithUndo(App().history, kWhat);
}

void ToggleBoldCommand() { ToggleBoldWithUndo(App().history); }
void ToggleItalicCommand() { ToggleItalicWithUndo(App().history); }
void ToggleUnderlineCommand() { ToggleUnderlineWithUndo(App().history); }

}  // namespace

void InstallCellCommands() {
  constexpr CommandRow kRows[] = {
      {Command::ClearAll, ClearCommand<ClearWhat::All>},
      {Command::ClearContents, ClearCommand<ClearWhat::Contents>},
      {Command::ClearFormat, ClearCommand<ClearWhat::Formats>},
      {Command::ClearValidation, ClearCommand<ClearWhat::Validation>},
      {Command::InsertCells, InsertCellsCommand},
      {Command::DeleteCells, DeleteCellsCommand},
      {Command::Bold, ToggleBoldCommand},
      {Command::Italic, ToggleItalicCommand},
      {Command::Underline, ToggleUnderlineCommand},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
