// The functions that make, measure and spell references.
#include <climits>
#include <string>

#include "engine/compile/compiler.h"
#include "engine/function_table.h"
#include "functions/argument_walker.h"
#include "functions/families.h"
#include "model/foundation/numbers.h"
#include "model/foundation/text.h"
#include "model/recalc_list.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// Truncates the argument. One outside the bounds leaves `error` pending and gives `lowest`.
int PopWholeNumber(ValueStack& stack, int lowest, int highest, ErrorValue error) {
  // The result lies within the bounds even after a failure, so callers can go on popping and check
  // for the pending error once. With bounds 1 to 4, 2.9 gives 2, while 0.5 truncates to 0 and is
  // refused.
  const std::optional<double> number = TryPopNumber(stack);
  if (!number) return lowest;
  const int whole = TruncateToInt(*number);
  if (whole >= lowest && whole <= highest) return whole;
  stack.SetPendingError(error);
  return lowest;
}

// Any other kind of argument leaves `error` pending.
ReferenceArea PopNormalizedReference(ValueStack& stack, ErrorValue error) {
  // The kind has to be read before the pop removes the value. An area comes back after an error
  // too, so it means nothing until the caller has checked.
  const bool is_reference = stack.Top().IsReference();
  ReferenceArea area = stack.PopReference();
  if (!is_reference) stack.SetPendingError(error);
  area.range = area.range.Normalized();
  return area;
}

// What a formula reads through this is known only once it has run, so the recalculation is told.
void PushComputedArea(ValueStack& stack, const CellValue& value, const ReferenceArea& area) {
  CurrentRecalcList().NoteComputedReference(stack.context(), area);
  stack.Push(value);
}

// Even a single cell is pushed as an area, which a task's variable keeps as a reference.
void PushArea(ValueStack& stack, const ReferenceArea& area) {
  const CellValue value = CellValue::Reference(ValueKind::SheetAreaRef, area);
  // A sheet's index may be too large for a reference to hold.
  if (value.first_sheet != area.first_sheet) return stack.PushError(ErrorValue::Ref);
  PushComputedArea(stack, value, area);
}

void Index(ValueStack& stack) {
  // Arguments come off the stack last first. The fourth may only be 1, and an error that is
  // already pending is kept.
  if (stack.argument_count() > 3 && stack.PopInt() != 1 && !stack.pending_error()) {
    stack.SetPendingError(ErrorValue::NA);
  }
  const int column = stack.PopInt();
  const int row = stack.PopInt();
  ReferenceArea area = PopNormalizedReference(stack, ErrorValue::Ref);
  if (!stack.CheckPendingError()) return;

  if (row < 1 || row > area.range.height() || column < 1 || column > area.range.width()) {
    return stack.PushError(ErrorValue::Ref);
  }
  // Row and column count from 1, and the result is one cell: row 2, column 3 of B2:D5 shifts the
  // range by 1 and 2, and its first cell is D3.
  area.range = CellRange::Of(area.range.Shifted(row - 1, column - 1).first());
  stack.PushReference(area);
}

// Offset's argument number `position`, if it is given. More than the sheet has is as bad as any
// more.
std::optional<int> PopExtent(ValueStack& stack, int position, Axis axis) {
  // An omitted argument has nothing on the stack to pop. The empty result tells the caller to keep
  // the size of the range.
  if (stack.argument_count() < position) return std::nullopt;
  return std::min(PopWholeNumber(stack, 1, INT_MAX, ErrorValue::Val), LineCount(axis) + 1);
}

void Offset(ValueStack& stack) {
  const std::optional<int> width = PopExtent(stack, 5, Axis::Columns);
  const std::optional<int> height = PopExtent(stack, 4, Axis::Rows);
  const int columns = PopWholeNumber(stack, -kLastColumn, kLastColumn, ErrorValue::Ref);
  const int rows = PopWholeNumber(stack, -kLastRow, kLastRow, ErrorValue::Ref);
  // The pop below removes the kind, which later decides the form of the result.
  const ValueKind kind = stack.Top().kind;
  ReferenceArea area = PopNormalizedReference(stack, ErrorValue::Val);
  if (!stack.CheckPendingError()) return;

  const CellRange moved = area.range.Shifted(rows, columns);
  // The extent is applied before the test for the sheet, as it can shrink or grow the moved range.
  // B2:C3 moved by 1 row and 2 columns with a height of 1 becomes D3:E3.
  area.range.SetByExtent(moved.first(), width.value_or(moved.width()),
                         height.value_or(moved.height()));
  if (!area.range.IsOnSheet()) return stack.PushError(ErrorValue::Ref);
  // These kinds name no sheet, so the result names none either, and the recalculation is given the
  // area on the formula's own sheet.
  if (kind == ValueKind::CellRef || kind == ValueKind::AreaRef) {
    return PushComputedArea(stack, CellValue::AreaRef(area.range),
                            ReferenceArea::OnSheet(stack.context().sheet, area.range));
  }
  PushArea(stack, area);
}

void Indirect(ValueStack& stack) {
  // The flag lies above the text, so it has to be popped first; left out, it means A1.
  const bool is_a1 = stack.argument_count() < 2 || stack.PopLogical();
  const OwnedValue text = stack.PopStringIndex();
  if (!stack.CheckPendingError()) return;
  if (!is_a1) return stack.PushError(ErrorValue::NA);

  const std::optional<ReferenceArea> area = ParseReferenceText(text->GetString(), stack.context());
  if (!area) return stack.PushError(ErrorValue::Ref);
  PushArea(stack,
           area->NamesSheet() ? *area : ReferenceArea::OnSheet(ActiveSheet().index, area->range));
}

// Row and Column.
template <Axis kAxis>
void LineNumber(ValueStack& stack) {
  // Without an argument the formula's own cell is taken. A range counts from its normalized start,
  // so C5:A2 gives row 2 and column 1.
  const CellPosition at = stack.argument_count() == 0
                              ? stack.context().position()
                              : PopNormalizedReference(stack, ErrorValue::Ref).range.first();
  if (stack.CheckPendingError()) stack.PushNumber(at[kAxis] + 1);
}

// Rows and Columns.
template <Axis kAxis>
void CountLines(ValueStack& stack) {
  const ReferenceArea area = PopNormalizedReference(stack, ErrorValue::Val);
  if (stack.CheckPendingError()) stack.PushNumber(area.range.Count(kAxis));
}

// The values are the codes that a formula passes, and they must stay without gaps, because
// PopAddressType checks just the ends before it casts.
enum class AddressType { Absolute = 1, AbsoluteRow = 2, AbsoluteColumn = 3, Relative = 4 };

AddressType PopAddressType(ValueStack& stack) {
  return static_cast<AddressType>(PopWholeNumber(stack, static_cast<int>(AddressType::Absolute),
                                                 static_cast<int>(AddressType::Relative),
                                                 ErrorValue::Val));
}

void Address(ValueStack& stack) {
  const int count = stack.argument_count();
  const std::u16string sheet = count > 4 ? stack.PopStringCopy() : u"";
  // There is only the A1 form, whatever this asks for.
  if (count > 3) stack.PopLogical();
  const AddressType type = count > 2 ? PopAddressType(stack) : AddressType::Absolute;
  const int column = PopWholeNumber(stack, 1, kColumnCount, ErrorValue::Val);
  const int row = PopWholeNumber(stack, 1, kRowCount, ErrorValue::Val);
  if (!stack.CheckPendingError()) return;

  std::u16string address = sheet.empty() ? u"" : QuoteText(sheet, u'\'') + u'!';
  // The type tells which part gets the `$`: row 3 and column 2 give $B$3, B$3, $B3 and B3 for
  // types 1 to 4.
  if (type == AddressType::Absolute || type == AddressType::AbsoluteColumn) address += u'$';
  address += ColumnToLetters(column - 1);
  if (type == AddressType::Absolute || type == AddressType::AbsoluteRow) address += u'$';
  stack.PushText(address + RowToText(row - 1));
}

constexpr HandlerRow kRows[] = {
    {Function::Index, Index},
    {Function::Offset, Offset},
    {Function::Indirect, Indirect},
    {Function::Row, LineNumber<Axis::Rows>},
    {Function::Column, LineNumber<Axis::Columns>},
    {Function::Rows, CountLines<Axis::Rows>},
    {Function::Columns, CountLines<Axis::Columns>},
    {Function::Address, Address},
};

}  // namespace

void InstallReferenceFunctions() { InstallHandlers(kRows); }

}  // namespace qalt
