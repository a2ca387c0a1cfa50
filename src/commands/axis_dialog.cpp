/*
 * Decides between rows and columns from the selection where it can, and otherwise from a small
 * dialog with Rows ticked in advance. A cancelled dialog gives no axis, which callers take as a
 * reason to do nothing.
 */
#include "commands/axis_dialog.h"

#include "app/dialogs.h"
#include "model/workbook.h"
#include "resources/dialogs/edit.h"

namespace qalt {
namespace {

class InsertDeleteCellsDialogProc final : public DialogProc {
 public:
  using DialogProc::DialogProc;

  Axis axis = Axis::Rows;

 private:
  void Load() override { SetChecked(AxisControl::Rows, true); }

  void OnOk() override {
    // Only the Rows button is read: when it is not ticked, the answer is Columns.
    axis = IsChecked(AxisControl::Rows) ? Axis::Rows : Axis::Columns;
    End(platform::kOk);
  }
};

}  // namespace

std::optional<Axis> ChooseAxis(const platform::DialogTemplate& layout,
                               std::u16string_view help_topic) {
  const CellRange& range = ActiveSheet().selection.range;
  // Columns are tested first, so a selection that passes both tests counts as columns.
  if (range.IsWholeColumns()) return Axis::Columns;
  if (range.IsWholeRows()) return Axis::Rows;
  InsertDeleteCellsDialogProc dialog(layout, help_topic);
  return dialog.Accepted() ? std::optional(dialog.axis) : std::nullopt;
}

}  // namespace qalt
