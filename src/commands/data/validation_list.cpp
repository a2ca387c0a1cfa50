// The list that a cell's drop-down button opens.
#include "app/active_cell.h"
#include "app/application.h"
#include "app/command_table.h"
#include "commands/data/data_commands.h"
#include "commands/pick_dialog.h"
#include "engine/tools/validation_check.h"
#include "model/foundation/text.h"
#include "resources/dialogs/insert.h"

namespace qalt {
namespace {

// Column by column. Whole columns end with the sheet's last value.
std::vector<platform::ListItem> TextsOfCells(const ReferenceArea& area) {
  std::vector<platform::ListItem> items;
  // The area may lie on another sheet or in another workbook. If that sheet cannot be had, the
  // list is empty.
  const CellSource* source = CurrentWorkbook().GetBookSheet(area.book, area.first_sheet);
  if (!source) return items;
  const CellRange& range = area.range;
  const int last_row = range.IsWholeColumns() ? source->LastUsedRow({}) : range.last_row;
  for (int column = range.first_column; column <= range.last_column; ++column) {
    // The limit counts the items of all columns together: once it is reached, the remaining
    // columns add nothing.
    for (int row = range.first_row; row <= last_row && items.size() < kRowCount; ++row) {
      items.push_back({source->GetCellText({row, column})});
    }
  }
  return items;
}

// Works out the items once, on construction, so the positions that Load looks up agree with the
// list that Items gives out.
class ValidationListDialogProc final : public PickDialogProc {
 public:
  explicit ValidationListDialogProc(const ValidationRule& rule)
      : PickDialogProc(kValidationListDialog, u"data_val") {
    // Literal items lose their outer blanks, so "a, b" offers "b" and not " b". A formula that
    // yields no area leaves the list empty.
    if (rule.IsLiteralList()) {
      for (const auto& item : rule.items) items_.push_back({std::u16string(TrimBlanks(item))});
    } else if (const auto area = EvaluateListReference(rule.formula1, ActiveCellOrigin())) {
      items_ = TextsOfCells(*area);
    }
  }

 private:
  std::vector<platform::ListItem> Items() const override { return items_; }

  void Load() override {
    PickDialogProc::Load();
    // Starts on the item that equals the cell's present text. Without a match the position is the
    // number of items, say 3 for a list of three, which belongs to no item.
    const auto current = std::ranges::find(items_, ActiveSheet().GetCellText(EditedCell()),
                                           &platform::ListItem::text);
    Select(list(), static_cast<int>(current - items_.begin()));
  }

  void OnOk() override {
    // OK does nothing while no item is selected, which can be so when the cell's text is not in
    // the list.
    if (SelectedItem(list())) PickDialogProc::OnOk();
  }

  std::vector<platform::ListItem> items_;
};

}  // namespace

void OpenValidationList() {
  const ValidationRule* rule =
      ActiveSheet().validations.RuleForCell(ActiveSheet().selection.active_cell);
  // A locked cell is reported before the list opens, not after a choice has been made.
  if (!rule || WarnIfActiveCellLocked()) return;
  const std::optional<platform::ListItem> item = ValidationListDialogProc(*rule).Pick();
  // The follow-up task runs only if the cell accepted the text.
  if (item && App().CommitTextToActiveCell(item->text)) RunCommand(Command::RunNewValueTask);
}

}  // namespace qalt
