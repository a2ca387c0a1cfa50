/*
 * Answers what may be done with the active cell and what text editing it starts from, reading the
 * active sheet afresh at each call. Protection, tasks and the text go by EditedCell(), which leads
 * from anywhere in a merged area to its first cell. The drop-down and the filter header go by the
 * active cell itself and also look at what is selected.
 */
#include "app/active_cell.h"

#include "engine/text/display_format.h"
#include "model/rules/protection.h"
#include "model/user_interface.h"
#include "model/workbook.h"
#include "resources/strings.h"

namespace qalt {

CellRange MergedAreaOrCell(CellPosition at) {
  return ActiveSheet().merged_areas.FindContaining(at).value_or(CellRange::Of(at));
}

CellPosition EditedCell() { return MergedAreaOrCell(ActiveSheet().selection.active_cell).first(); }

bool WarnIfCellLocked(CellPosition at) {
  // A locked cell matters only under protection, and without it no message appears.
  if (!IsWorkbookOrSheetProtected() || !ActiveSheet().IsCellLocked(at)) return false;
  Ui().ShowMessage({.text = std::u16string(LoadString(StringId::LockedCell)),
                    .icon = platform::MessageIcon::Warning,
                    .caption = std::u16string(LoadString(StringId::ProtectionTitle))});
  return true;
}

bool WarnIfActiveCellLocked() { return WarnIfCellLocked(EditedCell()); }

bool IsActiveCellFormulaHidden() {
  return IsWorkbookOrSheetProtected() && ActiveSheet().IsFormulaHidden(EditedCell());
}

bool ActiveCellHasTask() { return CellHasTask(ActiveSheet(), EditedCell()); }

bool ActiveCellHasDropDown() {
  const Selection& selection = ActiveSheet().selection;
  // With B2:C3 merged, selecting just that area still counts as one cell, but selecting B2:D3 does
  // not.
  return ActiveSheet().validations.HasInCellList(selection.active_cell) &&
         (selection.range.IsSingleCell() ||
          selection.range == MergedAreaOrCell(selection.active_cell));
}

std::optional<int> FilterColumnOfActiveCell() {
  const Sheet& sheet = ActiveSheet();
  const AutoFilter& filter = sheet.auto_filter;
  const CellPosition at = sheet.selection.active_cell;
  // The row test picks out the header line and Contains() checks the column. With a filter on
  // B3:D9, C3 is a header, while C4 and E3 are not.
  const bool is_header = filter.on && sheet.selection.range.IsSingleCell() &&
                         at.row == filter.range.first_row && filter.range.Contains(at);
  return is_header ? std::optional(at.column) : std::nullopt;
}

std::u16string GetValueText(const CellValue& value) {
  return value.IsDateTime() ? ExactDateText(value.number()) : value.ToText();
}

std::u16string ActiveCellText() {
  // Comes before the value is read, so a hidden formula gives no text at all.
  if (IsActiveCellFormulaHidden()) return {};
  const CellValue value = ActiveSheet().GetCell(EditedCell()).value;
  return value.IsNumber() ? ExactNumberText(value.number()) : GetValueText(value);
}

}  // namespace qalt
