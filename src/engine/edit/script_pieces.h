// Pieces that edit scripts share, besides those of CodeBuffer. All concern the active sheet.
#pragma once

#include <initializer_list>

#include "model/cell_value.h"
#include "model/code/code_buffer.h"
#include "model/formats/format_mask.h"

namespace qalt {

struct ValidationRule;

// A call whose operands are all 16-bit integers or flags.
void EmitEdit(CodeBuffer& script, Primitive primitive, std::initializer_list<int> operands);
// Stores a copy of the cell.
void EmitSetCell(CodeBuffer& script, CellPosition at, const Cell& cell);
// Applies the change to the selection.
void EmitApplyFormat(CodeBuffer& script, const PartialFormat& change);
// These insert and remove the item at that index of the sheet's rules.
void EmitAddValidation(CodeBuffer& script, int index, const CellRange& area,
                       const ValidationRule& rule);
void EmitRemoveValidation(CodeBuffer& script, int index);

// These two put back the size, flags, outline level and format that each line of the range has
// now. The rows of whole columns include the sheet's default height.
void EmitRowRecords(CodeBuffer& script, const CellRange& range);
void EmitColumnRecords(CodeBuffer& script, const CellRange& range);
// Puts back the sheet's whole list of rules, whose order and indices other steps rely on.
void EmitValidationList(CodeBuffer& script);
// Selects the range and puts it back as it is now, as CodeBuffer::EmitRangeSnapshot does.
void EmitSnapshotOf(CodeBuffer& script, const CellRange& range);

}  // namespace qalt
