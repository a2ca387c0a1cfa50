// The first page of Format Cells, which also makes and deletes the workbook's number formats.
#pragma once

#include "commands/format/format_cells_page.h"

namespace qalt {

class FormatCellsNumberPageProc final : public FormatCellsPageProc {
 public:
  explicit FormatCellsNumberPageProc(FormatCellsState& state);

 private:
  void Load() override;
  void OnSelectionChange(platform::Id list) override;
  void OnCommand(platform::Id id) override;

  bool IsDateFormatSelected() const;
  bool ShowsDateFormats() const;
  void FillNumberFormatList(bool dates);
  void ChooseFormat(int index);
  void NewFormat();
  void DeleteFormat();
};

}  // namespace qalt
