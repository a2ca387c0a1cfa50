/*
 * Takes the arguments of task commands off the value stack, builds the references they return, and
 * holds steps that several commands share. An argument that does not fit leaves an error pending
 * on the stack, and the function still returns a value such as index 0, so callers learn of the
 * failure from the stack and not from the result. The reference results fall back on the sheet in
 * the stack's context, which MakeActiveSheetCurrent sets.
 */
#include "tasks/commands/support.h"

#include <cmath>

#include "app/application.h"
#include "engine/interpreter.h"
#include "model/recalc_list.h"

namespace qalt {
namespace {

// Tries three forms in turn: without a sheet, the plain reference; up to kLastOperandIndex, one
// that names the sheet; beyond that, the plain one again, but only if the sheet is the current
// one, where both mean the same.
CellValue ReferenceResult(const CellValue& on_current_sheet, ValueKind named_kind,
                          std::optional<int> sheet) {
  if (!sheet) return on_current_sheet;
  if (*sheet <= kLastOperandIndex) {
    return CellValue::Reference(named_kind,
                                ReferenceArea::OnSheet(*sheet, on_current_sheet.range()));
  }
  // A reference has no room to name this sheet.
  const bool is_current = *sheet == CurrentInterpreter().stack().context().sheet;
  return is_current ? on_current_sheet : CellValue::Error(ErrorValue::Ref);
}

}  // namespace

// The first error wins, so an error that came in as the argument is not replaced by a more general
// one.
void RejectArgument(ValueStack& stack, ErrorValue error) {
  if (!stack.pending_error()) stack.SetPendingError(error);
}

int PopOrdinal(ValueStack& stack, int count) {
  const int number = stack.PopInt();
  // With a count of 3, the number 3 gives index 2, while 0 and 4 are rejected.
  if (number >= 1 && number <= count) return number - 1;
  RejectArgument(stack, ErrorValue::Val);
  return 0;
}

int PopSheet(ValueStack& stack, ErrorValue unknown_name) {
  const Workbook& workbook = CurrentWorkbook();
  switch (stack.DerefTop().kind) {
    case ValueKind::Text: {
      const std::optional<int> index = workbook.FindSheet(stack.PopStringCopy());
      if (!index) RejectArgument(stack, unknown_name);
      return index.value_or(0);
    }
    case ValueKind::Number:
    case ValueKind::Integer:
    // An error value goes this way too, so that it is popped like a number and keeps its own
    // error.
    case ValueKind::Error: return PopOrdinal(stack, workbook.sheet_count());
    default:
      // The value is dropped so that each path takes one argument off the stack.
      stack.Drop();
      RejectArgument(stack, ErrorValue::Val);
      return 0;
  }
}

ReferenceArea Argument<ReferenceArea>::Pop(ValueStack& stack) {
  if (!stack.Top().IsError()) return stack.PopReference();
  stack.SetPendingError(stack.PopRaw()->error());
  return {};
}

LocalReference Argument<LocalReference>::Pop(ValueStack& stack) {
  // If the argument was an error, the empty reference from this call is checked as well, but
  // RejectArgument keeps the error already pending.
  const ReferenceArea reference = Argument<ReferenceArea>::Pop(stack);
  if (reference.book != 0 || !CurrentWorkbook().IsAreaSheetValid(reference)) {
    RejectArgument(stack, ErrorValue::Ref);
  }
  return {reference};
}

OwnedValue Argument<OwnedValue>::Pop(ValueStack& stack) {
  OwnedValue value = stack.PopValue();
  // Integers are turned into numbers, so commands need not handle that kind.
  if (value->kind == ValueKind::Integer) return CellValue::Number(value->integer());
  if (value->IsError()) stack.SetPendingError(value->error());
  if (value->IsNumberOrDate() && !std::isfinite(value->number())) {
    stack.SetPendingError(ErrorValue::Num);
  }
  return value;
}

CellValue CellResult(CellPosition at, std::optional<int> sheet) {
  return ReferenceResult(CellValue::CellRef(at), ValueKind::SheetCellRef, sheet);
}

CellValue AreaResult(const CellRange& range, std::optional<int> sheet) {
  return ReferenceResult(CellValue::AreaRef(range), ValueKind::SheetAreaRef, sheet);
}

void RecalculateAndMarkModified() {
  CurrentRecalcList().RecalculateAll();
  MarkModified();
}

void MakeActiveSheetCurrent() { CurrentInterpreter().stack().SetContextSheet(ActiveSheet().index); }

void StopIfQuitting() {
  if (platform::IsQuitting()) CurrentInterpreter().Stop();
}

void SelectFromFirstToLast(CellRange range) {
  App().MoveActiveCell(range.first(), SelectionKind::Cell);
  App().MoveActiveCell(range.last(), SelectionKind::Extend);
}

}  // namespace qalt
