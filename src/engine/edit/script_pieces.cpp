/*
 * Writes the recurring pieces of edit scripts, each as its operands followed by the call, in the
 * order that the handlers pop backwards. The larger pieces are built from the smaller ones, up to
 * a snapshot that empties a range and then puts back its merged areas, rules, line records and
 * cells. The sheet's state is read while the script is written, so a snapshot must be emitted
 * before the edit that it is to undo.
 */
#include "engine/edit/script_pieces.h"

#include "engine/edit/primitives.h"
#include "model/operations/stored_cells.h"
#include "model/workbook.h"

namespace qalt {

void EmitEdit(CodeBuffer& script, Primitive primitive, std::initializer_list<int> operands) {
  for (const int operand : operands) script.EmitUInt16(operand);
  script.EmitCall(primitive);
}

// The column goes before the row, and the value goes last because EditOpSetCell pops it first.
void EmitSetCell(CodeBuffer& script, CellPosition at, const Cell& cell) {
  script.EmitUInt16(at.column);
  script.EmitUInt16(at.row);
  script.EmitUInt16(cell.format);
  script.EmitConstant(cell.value);
  script.EmitCall(Primitive::SetCell);
}

void EmitApplyFormat(CodeBuffer& script, const PartialFormat& change) {
  change.format.WriteToScript(script);
  change.format_mask.WriteToScript(script);
  change.font.WriteToScript(script);
  change.font_mask.WriteToScript(script);
  script.EmitCall(Primitive::ApplyFormat);
}

void EmitRowRecords(CodeBuffer& script, const CellRange& range) {
  const Sheet& sheet = ActiveSheet();
  if (range.IsWholeColumns()) {
    EmitEdit(script, Primitive::SetDefaultRowHeight,
             {sheet.default_row_height, sheet.default_row_height_is_custom});
  }
  // Missing rows count too, since the edit may create them. Equal neighbours share a call.
  for (int first = range.first_row; first <= range.last_row;) {
    const RowRecord record = RowRecord::Of(sheet, first);
    int last = first;
    while (last < range.last_row && RowRecord::Of(sheet, last + 1) == record) ++last;
    // If rows 2 to 4 are alike and row 5 differs, this emits one call for 2 to 4 and another for
    // 5.
    script.EmitConstant(CellValue::AreaRef(CellRange::WholeLines(Axis::Rows, first, last)));
    EmitEdit(script, Primitive::RestoreRow, {record.height, record.flags, record.format});
    first = last + 1;
  }
}

void EmitColumnRecords(CodeBuffer& script, const CellRange& range) {
  for (int column = range.first_column; column <= range.last_column; ++column) {
    const ColumnInfo info = ActiveSheet().columns.Get(column);
    script.EmitUInt16(column);
    // The width is a 32-bit operand, so it cannot go through EmitEdit with the others.
    script.EmitInt32(info.width);
    EmitEdit(script, Primitive::RestoreColumn, {info.format, info.flags});
  }
}

void EmitAddValidation(CodeBuffer& script, int index, const CellRange& area,
                       const ValidationRule& rule) {
  script.EmitInt32(index);
  script.EmitRange(area);
  rule.Serialize(script);
  script.EmitCall(Primitive::AddValidation);
}

void EmitRemoveValidation(CodeBuffer& script, int index) {
  script.EmitInt32(index);
  script.EmitCall(Primitive::RemoveValidation);
}

void EmitValidationList(CodeBuffer& script) {
  // The list is emptied first, so the rules written next are not added to those already there.
  EmitRemoveValidation(script, kEveryValidation);
  ActiveSheet().validations.WriteRangeToScript(script, CellRange::WholeSheet());
}

void EmitSnapshotOf(CodeBuffer& script, const CellRange& range) {
  const Sheet& sheet = ActiveSheet();
  // The selection has to come first, since Erase and Unmerge take no operands and act on it.
  script.EmitSelect(range);
  script.EmitCall(Primitive::Erase);
  script.EmitCall(Primitive::Unmerge);
  for (const CellRange& merged : sheet.merged_areas) {
    // A merged area that reaches beyond the range is left out of the snapshot.
    if (!merged.IsInside(range)) continue;
    script.EmitRange(merged);
    script.EmitCall(Primitive::Merge);
  }
  EmitValidationList(script);
  EmitRowRecords(script, range);
  if (range.IsWholeColumns()) EmitColumnRecords(script, range);
  // Cells that are not stored need no call, as the script has already erased the range.
  ForEachStoredCell(sheet, range,
                    [&](CellPosition at, const Cell& cell) { EmitSetCell(script, at, cell); });
}

void CodeBuffer::EmitRangeSnapshot() { EmitSnapshotOf(*this, ActiveSheet().selection.range); }

}  // namespace qalt
