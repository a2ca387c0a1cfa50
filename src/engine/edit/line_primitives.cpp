// The primitives that size, hide and group rows and columns.
#include "engine/edit/primitives.h"
#include "engine/function_table.h"
#include "engine/tools/auto_fit.h"
#include "engine/value_stack.h"
#include "model/operations/stored_cells.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// Scripts push the row, the height, the custom flag and the hidden flag, so they are popped in the
// opposite order.
void EditOpSetRowHeight(ValueStack& stack) {
  const bool hidden = stack.PopLogical();
  const bool custom = stack.PopLogical();
  const int height = stack.PopInt();
  const int row = stack.PopInt();
  Sheet& sheet = ActiveSheet();
  // A height that the user has set is kept even where it equals the default.
  if (custom) sheet.GetOrCreateRow(row);
  sheet.SetRowHeight(row, height, custom);
  sheet.SetRowHidden(row, hidden);
}

void EditOpSetDefaultRowHeight(ValueStack& stack) {
  // Popped in a statement of its own, because C++ does not fix the order in which two pops among
  // the arguments of one call would run.
  const bool custom = stack.PopLogical();
  ActiveSheet().SetDefaultRowHeight(stack.PopInt(), custom);
}

void EditOpSetRowHidden(ValueStack& stack) {
  const bool hidden = stack.PopLogical();
  ActiveSheet().SetRowHidden(stack.PopInt(), hidden);
}

// The column table works on ranges, so a single column is passed as both the first and the last.
void EditOpSetColumnWidth(ValueStack& stack) {
  const int width = stack.PopInt();
  const int column = stack.PopInt();
  ActiveSheet().columns.SetWidth(column, column, width);
}

void EditOpSetColumnHidden(ValueStack& stack) {
  const bool hidden = stack.PopLogical();
  const int column = stack.PopInt();
  ActiveSheet().columns.SetHidden(column, column, hidden);
}

// Undoes the packing of EmitRowRecords, which pushes the rows as a reference, then the height, the
// flags and the format. One call may cover many rows: if rows 4 to 9 were alike, the same record
// is stored six times.
void EditOpRestoreRow(ValueStack& stack) {
  RowRecord record;
  record.format = stack.PopInt();
  record.flags = stack.PopInt();
  record.height = stack.PopInt();
  const CellRange rows = stack.PopReference().range;
  for (int row = rows.first_row; row <= rows.last_row; ++row) record.StoreIn(ActiveSheet(), row);
}

// Takes the column, width, format and flags that EmitColumnRecords writes for one column.
void EditOpRestoreColumn(ValueStack& stack) {
  ColumnInfo info;
  info.flags = static_cast<uint16_t>(stack.PopInt());
  info.format = stack.PopInt();
  info.width = stack.PopInt();
  const int column = stack.PopInt();
  ColumnInfoTable& columns = ActiveSheet().columns;
  // A column that already has these settings is not written again.
  if (columns.Get(column) != info) columns.SetRange(column, column, info);
}

// Works on the selection and takes no operand, unlike the two handlers below, which are given the
// index of their line.
void EditOpAutoFitRows(ValueStack& /*stack*/) { AutoFitSelectedRows(); }
void EditOpAutoFitRow(ValueStack& stack) { AutoFitRow(stack.PopInt()); }
void EditOpAutoFitColumn(ValueStack& stack) { AutoFitColumn(stack.PopInt()); }

// The level lies on top of the row, so it has to be popped before the call that pops the row.
void EditOpSetRowOutlineLevel(ValueStack& stack) {
  const int level = stack.PopInt();
  ActiveSheet().SetRowOutlineLevel(stack.PopInt(), level);
}

void EditOpSetColumnOutlineLevel(ValueStack& stack) {
  const int level = stack.PopInt();
  const int column = stack.PopInt();
  ActiveSheet().columns.SetOutlineLevel(column, column, level);
}

// Stores the depth as it is at the moment of the call, so a script that changes levels must call
// this after those changes for them to count.
void EditOpUpdateRowOutlineDepth(ValueStack& /*stack*/) {
  ActiveSheet().outline_depth.rows = ActiveSheet().RowOutlineDepth();
}

void EditOpUpdateColumnOutlineDepth(ValueStack& /*stack*/) {
  ActiveSheet().outline_depth.columns = ActiveSheet().ColumnOutlineDepth();
}

}  // namespace

void InstallLinePrimitives() {
  // SetColumnHidden and SetOutlineColumnHidden share one handler, so a change to it affects both.
  constexpr HandlerRow kRows[] = {
      {Primitive::SetRowHeight, EditOpSetRowHeight},
      {Primitive::SetDefaultRowHeight, EditOpSetDefaultRowHeight},
      {Primitive::SetRowHidden, EditOpSetRowHidden},
      {Primitive::SetColumnWidth, EditOpSetColumnWidth},
      {Primitive::SetColumnHidden, EditOpSetColumnHidden},
      {Primitive::SetOutlineColumnHidden, EditOpSetColumnHidden},
      {Primitive::RestoreRow, EditOpRestoreRow},
      {Primitive::RestoreColumn, EditOpRestoreColumn},
      {Primitive::AutoFitRows, EditOpAutoFitRows},
      {Primitive::AutoFitRow, EditOpAutoFitRow},
      {Primitive::AutoFitColumn, EditOpAutoFitColumn},
      {Primitive::SetRowOutlineLevel, EditOpSetRowOutlineLevel},
      {Primitive::SetColumnOutlineLevel, EditOpSetColumnOutlineLevel},
      {Primitive::UpdateRowOutlineDepth, EditOpUpdateRowOutlineDepth},
      {Primitive::UpdateColumnOutlineDepth, EditOpUpdateColumnOutlineDepth},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
