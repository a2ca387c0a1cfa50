// The base of the pages of Format Cells.
#pragma once

#include <utility>
#include <vector>

#include "commands/format/format_cells_state.h"

namespace qalt {

// Moves the controls that show a field of the state as it is, in and out.
class FormatCellsPageProc : public PropertyPageProc {
 public:
  FormatCellsPageProc(const platform::DialogTemplate& layout, FormatCellsState& state)
      : PropertyPageProc(layout, u"format"), state_(state) {}

 protected:
  FormatCellsState& state() const { return state_; }
  // Each shows the field now, and stores it when the sheet is accepted.
  void BindBox(platform::Id box, TriState& field);
  void BindList(platform::Id list, int& field);
  bool OnApply() override;

 private:
  FormatCellsState& state_;
  std::vector<std::pair<platform::Id, TriState*>> boxes_;
  std::vector<std::pair<platform::Id, int*>> lists_;
};

}  // namespace qalt
