// The part of a sheet that is written: all of it for a file, the selection for the clipboard.
#pragma once

#include <optional>
#include <vector>

#include "files/rule_groups.h"
#include "model/sheet.h"

namespace qalt::native {

// What it lists is in the sheet's own positions and indices.
class SheetExtract {
 public:
  struct Row {
    int row;
    int first_column;
    int end_column;  // The one after the last.
  };

  SheetExtract(const Sheet& sheet, const std::optional<CellRange>& selection);

  const Sheet& sheet() const { return sheet_; }
  const CellRange& range() const { return range_; }
  bool is_selection() const { return is_selection_; }

  const std::vector<Row>& rows() const { return rows_; }
  const std::vector<RuleGroup>& rules() const { return rules_; }
  std::vector<ColumnRun> ColumnRuns() const;
  std::vector<CellRange> MergedAreas() const;

  // Where neither rows nor columns are written whole, their formats travel with the cells.
  Cell CellAt(CellPosition at) const {
    return with_line_formats_ ? sheet_.GetCellWithEffectiveStyle(at) : sheet_.GetCell(at);
  }

 private:
  int LastFormattedColumn() const;
  bool HasOwnSettings(const SheetRow& row) const;
  void ListRows();

  const Sheet& sheet_;
  CellRange range_;
  bool is_selection_;
  bool with_line_formats_;
  std::vector<Row> rows_;
  std::vector<RuleGroup> rules_;
};

}  // namespace qalt::native
