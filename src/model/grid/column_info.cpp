/*
 * Edits and reads the sheet's column records. The setters go through ChangeEach, which reads a
 * record, or a default one past the end of the table, changes it and writes it back, growing the
 * table as needed. Inserting shifts the records, and NextRun groups equal ones.
 */
#include "model/grid/column_info.h"

#include "model/cell_range.h"

namespace qalt {

template <typename Change>
void ColumnInfoTable::ChangeEach(int first, int last, Change change) {
  // Clamping here lets callers pass ranges that reach beyond the sheet.
  for (int column = std::max(first, 0); column <= std::min(last, kLastColumn); ++column) {
    ColumnInfo info = Get(column);
    change(info);
    columns_.SetAtGrow(column, info);
  }
}

void ColumnInfoTable::SetWidth(int first, int last, int width) {
  ChangeEach(first, last, [&](ColumnInfo& info) {
    // With nothing else set, the record returns to the default, so NextRun passes over it.
    if (width == kDefaultColumnWidth && info.format == 0 && info.flags == 0) {
      info = {};
      return;
    }
    // Width 0 leaves the stored width alone, so that the column gets it back when shown.
    if (width != 0) info.width = width;
    info.SetHidden(width == 0);
  });
}

void ColumnInfoTable::SetHidden(int first, int last, bool hidden) {
  ChangeEach(first, last, [&](ColumnInfo& info) { info.SetHidden(hidden); });
}

void ColumnInfoTable::SetOutlineLevel(int first, int last, int level) {
  ChangeEach(first, last, [&](ColumnInfo& info) { info.SetOutlineLevel(level); });
}

void ColumnInfoTable::SetStyle(int first, int last, int format) {
  ChangeEach(first, last, [&](ColumnInfo& info) { info.format = format; });
}

void ColumnInfoTable::SetRange(int first, int last, const ColumnInfo& info) {
  ChangeEach(first, last, [&](ColumnInfo& target) { target = info; });
}

void ColumnInfoTable::ResetRange(int first, int last) {
  // Columns past the table are default already, and stopping at its end keeps it from growing.
  SetRange(first, std::min(last, size() - 1), {});
}

void ColumnInfoTable::InsertColumns(int first, int count) {
  if (!columns_.HasIndex(first) || !columns_.InsertDefaultAt(first, count)) return;
  SetRange(first, first + count - 1, Get(first - 1));
  columns_.SetSize(std::min(size(), kColumnCount));
}

std::optional<ColumnRun> ColumnInfoTable::NextRun(int start) const {
  while (start < size() && Get(start).IsDefault()) ++start;
  if (start >= size()) return std::nullopt;
  // The run ends at the table's end at the latest, since Get gives a default record there and this
  // one is not default.
  ColumnRun run{start, start, Get(start)};
  while (Get(run.last + 1) == run.info) ++run.last;
  // Replaced only after the comparisons, which need the stored value: an unset -1 becomes 2300.
  run.info.width = Width(start);
  return run;
}

}  // namespace qalt
