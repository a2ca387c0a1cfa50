// The calls and the prologue with which every edit script starts.
#include "engine/function_table.h"
#include "model/code/code_buffer.h"
#include "model/workbook.h"

namespace qalt {

void CodeBuffer::EmitCall(Primitive primitive) {
  EmitCall(primitive, GetFunctionEntry(primitive).min_arguments);
}

void CodeBuffer::EmitRange(const CellRange& range) {
  EmitUInt16(range.first_column);
  EmitUInt16(range.last_column);
  EmitUInt16(range.first_row);
  EmitUInt16(range.last_row);
}

void CodeBuffer::EmitSelect(std::optional<CellRange> range) {
  EmitUInt16(ActiveSheet().index);
  EmitCall(Primitive::ActivateSheet);
  EmitRange(range.value_or(ActiveSheet().selection.range));
  EmitCall(Primitive::Select);
}

}  // namespace qalt
