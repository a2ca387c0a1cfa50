// The commands of Format > Row and Format > Column.
#include <algorithm>

#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/edit/edit_commands.h"
#include "commands/edit/line_steps.h"
#include "model/foundation/numbers.h"
#include "resources/dialogs/edit.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// Edits a height in points or a width in characters. Text that is no number leaves it as it was.
class RowColumnSizeDialogProc final : public DialogProc {
 public:
  // The caller's variable is written on OK alone. It has to outlive the dialog, and keeps its
  // value on Cancel.
  RowColumnSizeDialogProc(Axis axis, double& size)
      : DialogProc(kRowColumnSizeDialog, u"col_widths"), axis_(axis), size_(size) {}

 private:
  void Load() override {
    constexpr int kDecimals = 2;
    // Columns keep the caption that the dialog comes with.
    if (axis_ == Axis::Rows) SetCaption(LoadString(StringId::RowHeightTitle));
    SetNumber(RowColumnSizeControl::Size, size_, kDecimals);
    SelectAll(RowColumnSizeControl::Size);
  }

  void OnOk() override {
    size_ = NumberIn(RowColumnSizeControl::Size).value_or(size_);
    End(platform::kOk);
  }

  const Axis axis_;
  double& size_;
};

void RowAutoFitCommand() { AutoFitRowsWithUndo(App().history); }
void RowHideCommand() { SetRowHiddenWithUndo(App().history, /*hidden=*/true); }
void RowUnhideCommand() { SetRowHiddenWithUndo(App().history, /*hidden=*/false); }
void ColumnAutoFitCommand() { AutoFitColumnsWithUndo(App().history); }
void ColumnHideCommand() { SetColumnHiddenWithUndo(App().history, /*hidden=*/true); }
void ColumnUnhideCommand() { SetColumnHiddenWithUndo(App().history, /*hidden=*/false); }

void RowHeightCommand() {
  constexpr double kMaxPoints = 409;
  const Sheet& sheet = ActiveSheet();
  // The box starts from the active cell's row, though the step covers the whole selection. As a
  // double, the height keeps its fraction when divided: 255 twips are 12.75 points.
  const double present_twips = sheet.RowHeightTwips(sheet.selection.active_cell.row);
  double points = present_twips / kTwipsPerPoint;
  if (!RowColumnSizeDialogProc(Axis::Rows, points).Accepted()) return;
  // Points over 409 are cut to 409. 12.75 points give 255 twips, while 0.04 points give 0.8, which
  // truncates to 0.
  const int twips = TruncateToInt(std::min(points, kMaxPoints) * kTwipsPerPoint);
  // Zero or less means hide. SetRowHeightWithUndo would not do that, as it sends a hidden operand
  // of false.
  if (twips < 1) return RowHideCommand();
  SetRowHeightWithUndo(App().history, twips);
}

void ColumnWidthCommand() {
  const Sheet& sheet = ActiveSheet();
  double characters = WidthToCharacters(sheet.columns.Width(sheet.selection.active_cell.column));
  if (!RowColumnSizeDialogProc(Axis::Columns, characters).Accepted()) return;
  // The upper limit is applied inside the conversion, so none is needed here.
  const int width = CharactersToWidth(characters);
  // 0.002 characters make about 0.88 units, which truncates to 0 and hides the columns.
  if (width < 1) return ColumnHideCommand();
  SetColumnWidthWithUndo(App().history, width);
}

}  // namespace

void InstallRowColumnCommands() {
  // The command functions are local to this file, so a row here is what makes one reachable from
  // outside.
  constexpr CommandRow kRows[] = {
      {Command::RowHeight, RowHeightCommand},     {Command::RowAutoFit, RowAutoFitCommand},
      {Command::RowHide, RowHideCommand},         {Command::RowUnhide, RowUnhideCommand},
      {Command::ColumnWidth, ColumnWidthCommand}, {Command::ColumnAutoFit, ColumnAutoFitCommand},
      {Command::ColumnHide, ColumnHideCommand},   {Command::ColumnUnhide, ColumnUnhideCommand},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
