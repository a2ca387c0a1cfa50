/*
 * Ties check boxes and lists to fields of the state: binding shows the field and keeps its
 * address, through which OnApply later writes the control's value back.
 */
#include "commands/format/format_cells_page.h"

namespace qalt {

void FormatCellsPageProc::BindBox(platform::Id box, TriState& field) {
  SetCheckState(box, TriStateToCheck(field));
  boxes_.emplace_back(box, &field);
}

void FormatCellsPageProc::BindList(platform::Id list, int& field) {
  Select(list, field);
  lists_.emplace_back(list, &field);
}

bool FormatCellsPageProc::OnApply() {
  for (const auto& [box, field] : boxes_) *field = CheckToTriState(*this, box);
  for (const auto& [list, field] : lists_) *field = Selection(list);
  return true;
}

}  // namespace qalt
