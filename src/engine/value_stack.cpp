/*
 * Turns what lies on top of the stack into the kind that a handler asks for. The converting pops
 * swap a reference in its slot for one cell's value, and the kind found then decides the route.
 * Texts and errors that need converting to a number, date or logical share one path, which parses
 * them or leaves an error pending beside a zero result.
 */
#include "engine/value_stack.h"

#include <cmath>

#include "engine/compile/typed_input.h"
#include "model/foundation/numbers.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// A number this close below a whole one is taken for it.
constexpr double kTruncationSlack = 0.00001;

// The one value that a reference stands for in code at `context`. It is borrowed.
CellValue ValueOfReference(const ReferenceArea& reference, CellOrigin context) {
  const CellRange& range = reference.range;
  CellPosition at = range.first();
  // B:B in code at row 7 stands for B7, and a whole row likewise gives the cell in the code's own
  // column. Other ranges of several cells have no single value and give !!Ref.
  if (range.IsWholeColumns()) {
    at.row = context.row;
  } else if (range.IsWholeRows()) {
    at.column = context.column;
  } else if (range.IsMultiCell() || reference.first_sheet != reference.last_sheet) {
    return CellValue::Error(ErrorValue::Ref);
  }
  return CurrentWorkbook().GetBookCellValue(reference.book, reference.first_sheet, at);
}

}  // namespace

void ValueStack::PushText(std::u16string_view text) {
  if (text.size() > kMaxTextLength) return PushError(ErrorValue::Val);
  PushStringIndex(StringPool().AddText(text));
}

void ValueStack::PushReference(const ReferenceArea& reference) {
  if (std::max({reference.book, reference.first_sheet, reference.last_sheet}) <=
      kLastOperandIndex) {
    PushPlain(CellValue::Reference(reference));
  } else if (reference == ReferenceArea::OnSheet(context_.sheet, reference.range)) {
    // Indexes too large for a byte can still be left out when the area lies on the code's own
    // sheet, because reading it back fills in that sheet from the context.
    PushPlain(CellValue::AreaRef(reference.range));
  } else {
    PushError(ErrorValue::Ref);
  }
}

uint8_t* ValueStack::ReturnFromName(int outer_floor) {
  if (size_ != floor_ + 1) return nullptr;
  CellValue& return_address = values_[floor_ - 1];
  // The address must be read before the result moves into its slot. With floor 5, the address lies
  // at 4 and the result at 5; afterwards the result is at 4 and the size is 5.
  uint8_t* const code = LoadUnaligned<uint8_t*>(return_address.payload.data());
  return_address = values_[--size_];
  floor_ = outer_floor;
  return code;
}

void ValueStack::ReplaceTopByItsValue() {
  CellValue& top = values_[size_ - 1];
  if (top.IsReference()) ValueOfReference(top.ToReference(context_.sheet), context_).CopyTo(top);
  // Tested after the dereference, so a cell task fetched through a reference gives its display
  // text too.
  if (top.IsText() && TextHasTaskMarker(top.GetString())) {
    top.SetString(ExtractCellTaskText(top.GetString()));
  }
}

// Pops a text or an error value. Only a text that reads as a value of that kind gives a result.
template <typename T>
T ValueStack::PopTextAs(ValueKind kind, T (CellValue::*get)() const) {
  const OwnedValue value = PopRaw();
  const CellValue parsed = value->IsText() ? ParseNonText(value->GetString()) : CellValue();
  // The kinds must match exactly: a text that reads as a date leaves !!Val pending when a number
  // was asked for. An error value becomes pending as itself.
  if (parsed.kind == kind) return (parsed.*get)();
  SetPendingError(value->IsError() ? value->error() : ErrorValue::Val);
  return T();
}

double ValueStack::PopAndConvertToNumber() {
  if (Top().IsText() || Top().IsError()) return PopTextAs(ValueKind::Number, &CellValue::number);
  const OwnedValue value = PopRaw();
  const bool is_whole = value->kind == ValueKind::Logical || value->kind == ValueKind::Integer;
  return is_whole ? value->integer() : 0;
}

double ValueStack::PopDate() {
  const CellValue& top = DerefTop();
  if (top.IsText() || top.IsError()) return PopTextAs(ValueKind::DateTime, &CellValue::number);
  const OwnedValue value = PopRaw();
  return value->IsNumberOrDate() ? value->number() : 0;
}

bool ValueStack::PopLogical() {
  switch (DerefTop().kind) {
    case ValueKind::Logical: return values_[--size_].logical();
    case ValueKind::Empty:
    case ValueKind::Number:
    case ValueKind::DateTime:
    case ValueKind::Integer: return PopNumber() != 0;
    default: return PopTextAs(ValueKind::Logical, &CellValue::logical);
  }
}

int ValueStack::PopInt() {
  if (Top().kind == ValueKind::Integer) return values_[--size_].integer();
  if (DerefTop().IsText()) {
    Drop();
    SetPendingError(ErrorValue::Val);
    return 0;
  }
  const double number = PopNumber();
  // The slack points away from zero: 2.999995 becomes 3.000005 and gives 3, -2.999995 gives -3,
  // and 2.5 still gives 2.
  return TruncateToInt(number + std::copysign(kTruncationSlack, number));
}

OwnedValue ValueStack::PopStringIndex() {
  OwnedValue value = PopValue();
  switch (value->kind) {
    case ValueKind::Text: return value;
    // An error becomes pending and then gives the same text value as an empty cell, so the caller
    // can use GetString() before it looks at the error.
    case ValueKind::Error: SetPendingError(value->error()); [[fallthrough]];
    case ValueKind::Empty: return CellValue::PooledText(kNoBlob);
    default: return OwnedValue::Text(value->ToText());
  }
}

std::optional<ErrorValue> ValueStack::PopErrorCode() {
  const OwnedValue value = PopValue();
  return value->IsError() ? std::optional(value->error()) : std::nullopt;
}

CellRange ValueStack::PopArea() {
  CellRange range;
  // The pops run backwards: first_column was pushed first and last_row last.
  range.last_row = PopInt();
  range.first_row = PopInt();
  range.last_column = PopInt();
  range.first_column = PopInt();
  return range;
}

ReferenceArea ValueStack::PopReference() {
  const OwnedValue value = PopRaw();
  if (value->IsReference()) return value->ToReference(context_.sheet);
  SetPendingError(ErrorValue::Ref);
  return ReferenceArea::OnSheet(context_.sheet, {});
}

ReferenceArea ValueStack::PopLocalReference() {
  const ReferenceArea reference = PopReference();
  if (reference.book != 0) SetPendingError(ErrorValue::Ref);
  return reference;
}

}  // namespace qalt
