/*
 * Changes the selected rows or columns through a script with one primitive call per line.
 * ForEachLine writes the calls, and PushRowEdit and PushColumnEdit pair them with an undo made of
 * the records of those lines. The line numbers are fixed when the script is built, while the undo
 * state reads the selection when PushEdit asks for it, before the edit runs. The last two
 * functions convert between stored widths and characters.
 */
#include "commands/edit/line_steps.h"

#include <algorithm>

#include "commands/edit/steps.h"
#include "engine/edit/script_pieces.h"
#include "model/foundation/numbers.h"
#include "model/workbook.h"

namespace qalt {
namespace {

constexpr int kMarginUnits = 182;
constexpr double kUnitsOfFirstCharacter = 437.76;
constexpr double kMaxCharacters = 255;

const CellRange& Selected() { return ActiveSheet().selection.range; }

// Calls the primitive for each selected line, with the line before the other operands.
CodeBuffer ForEachLine(CodeBuffer script, Axis axis, Primitive primitive,
                       std::initializer_list<int> operands) {
  // Whole columns take in every row of the sheet, so then only the rows that are stored get a
  // call.
  const bool only_stored = axis == Axis::Rows && Selected().IsWholeColumns();
  for (int line = Selected().First(axis); line <= Selected().Last(axis); ++line) {
    if (only_stored && !ActiveSheet().HasRow(line)) continue;
    script.EmitUInt16(line);
    EmitEdit(script, primitive, operands);
  }
  return script;
}

// Subtotals pass over the rows that a filter hides, so both ways end with a recalculation.
void PushRowEdit(UndoHistory& history, CodeBuffer start, Primitive primitive,
                 std::initializer_list<int> operands) {
  // Has to come before ForEachLine, which asks HasRow: a row dropped here gets no call when whole
  // columns are selected.
  ActiveSheet().DropBlankRows(Selected().first_row, Selected().last_row);
  CodeBuffer edit = ForEachLine(std::move(start), Axis::Rows, primitive, operands);
  edit.EmitCall(Primitive::Recalculate);
  PushEdit(history, StringId::UndoRowHeight, std::move(edit), [](CodeBuffer& script) {
    EmitActivateSheet(script);
    EmitRowRecords(script, Selected());
    script.EmitCall(Primitive::Recalculate);
  });
}

void PushColumnEdit(UndoHistory& history, Primitive primitive, std::initializer_list<int> operands,
                    Repeatable repeatable = Repeatable::Yes) {
  const auto emit_state = [](CodeBuffer& script) {
    EmitActivateSheet(script);
    EmitColumnRecords(script, Selected());
  };
  PushEdit(history, StringId::UndoColumnWidth,
           ForEachLine(SheetScript(), Axis::Columns, primitive, operands), emit_state, repeatable);
}

}  // namespace

void SetRowHeightWithUndo(UndoHistory& history, int twips) {
  constexpr bool kCustom = true;
  constexpr bool kHidden = false;
  CodeBuffer start = SheetScript();
  if (Selected().IsWholeColumns()) {
    EmitEdit(start, Primitive::SetDefaultRowHeight, {twips, kCustom});
  }
  PushRowEdit(history, std::move(start), Primitive::SetRowHeight, {twips, kCustom, kHidden});
}

void AutoFitRowsWithUndo(UndoHistory& history) {
  PushRowEdit(history, SheetScript(), Primitive::AutoFitRow, {});
}

void SetRowHiddenWithUndo(UndoHistory& history, bool hidden) {
  // Whole columns span every row, so hiding would leave none to see. Showing still goes ahead.
  if (hidden && Selected().IsWholeColumns()) return;
  PushRowEdit(history, SheetScript(), Primitive::SetRowHidden, {hidden});
}

void SetColumnWidthWithUndo(UndoHistory& history, int width) {
  PushColumnEdit(history, Primitive::SetColumnWidth, {width});
}

void AutoFitColumnsWithUndo(UndoHistory& history) {
  // Text is measured at the zoom of the moment.
  PushColumnEdit(history, Primitive::AutoFitColumn, {}, Repeatable::No);
}

void SetColumnHiddenWithUndo(UndoHistory& history, bool hidden) {
  if (hidden && Selected().IsWholeRows()) return;
  PushColumnEdit(history, Primitive::SetColumnHidden, {hidden});
}

double WidthToCharacters(int width) {
  // Below one character no margin is taken off, and the width is a plain share of the first
  // character.
  if (width < kWidthUnitsPerDigit + kMarginUnits) return width / kUnitsOfFirstCharacter;
  return static_cast<double>(width - kMarginUnits) / kWidthUnitsPerDigit;
}

int CharactersToWidth(double characters) {
  // Both branches truncate: 0.5 characters give 218.88 and so 218. A tiny or negative count gives
  // 0 or less, which ColumnWidthCommand takes as a call to hide. Counts over 255 are cut to 255.
  if (characters < 1) return TruncateToInt(characters * kUnitsOfFirstCharacter);
  return TruncateToInt(std::min(characters, kMaxCharacters) * kWidthUnitsPerDigit + kMarginUnits);
}

}  // namespace qalt
