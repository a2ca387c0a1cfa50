// The interpreter's stack, which is also the calling convention of the function table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/cell_value.h"
#include "model/grid/range_iterator.h"

namespace qalt {

// A handler pops each of its arguments, the last one first. A pop that meets an error value, or
// cannot convert, gives zero or nothing and leaves an error pending; the last one met stays. The
// handler then lets that error win, or pushes exactly one result:
//
//   const double x = stack.PopNumber();
//   if (stack.CheckPendingError()) stack.PushNumber(std::abs(x));
//
// The stack owns its values. Popping more than the run has pushed gives !!Val, and pushing onto a
// full stack fails the run.
class ValueStack {
 public:
  static constexpr int kCapacity = 400;

  // Of the call being handled.
  int argument_count() const { return argument_count_; }
  // The cell whose code runs. A task or script runs at A1 of the sheet where it started.
  const CellOrigin& context() const { return context_; }
  // For a task that turns to another sheet.
  void SetContextSheet(int sheet) { context_.sheet = static_cast<uint16_t>(sheet); }
  int size() const { return size_; }

  // ---- Pushing

  // Pushes a second owner of the value.
  void Push(const CellValue& value) {
    if (CellValue* slot = Grow()) value.CopyTo(*slot);
  }
  void Push(OwnedValue value) {
    if (CellValue* slot = Grow()) *slot = value.Release();
  }
  void PushEmpty() { PushPlain({}); }
  void PushNumber(double number) { PushPlain(CellValue::Number(number)); }
  void PushDateNumber(double serial) { PushPlain(CellValue::DateTime(serial)); }
  void PushLogical(bool logical) { PushPlain(CellValue::Logical(logical)); }
  void PushInteger(int integer) { PushPlain(CellValue::Integer(integer)); }
  void PushError(ErrorValue error) { PushPlain(CellValue::Error(error)); }
  // Takes over a reference to that entry of the string pool.
  void PushStringIndex(int index) { Push(OwnedValue::Adopt(CellValue::PooledText(index))); }
  // A text longer than kMaxTextLength is !!Val.
  void PushText(std::u16string_view text);
  // A reference whose sheet or book does not fit a byte is !!Ref.
  void PushReference(const ReferenceArea& reference);

  // ---- The pending error

  std::optional<ErrorValue> pending_error() const { return pending_error_; }
  void SetPendingError(ErrorValue error) { pending_error_ = error; }
  void ClearPendingError() { pending_error_.reset(); }
  // True when none is pending. Otherwise the error has now been pushed as the result.
  bool CheckPendingError() {
    if (!pending_error_) return true;
    PushError(*pending_error_);
    ClearPendingError();
    return false;
  }

  // ---- Looking

  // The value `depth` places below the top, as it lies there.
  const CellValue& Top(int depth = 0) const {
    return size_ - depth > floor_ ? values_[size_ - depth - 1] : missing_;
  }
  // Replaces a reference on the top by its cell's value, and a cell task by its display text.
  const CellValue& DerefTop() {
    if (Top().IsReference() || Top().IsText()) ReplaceTopByItsValue();
    return Top();
  }

  // ---- Popping with conversion. Each of these dereferences first.

  // Logicals are 0 and 1, empty is 0, and a text must read as a number.
  double PopNumber() {
    if (!DerefTop().IsNumberOrDate()) return PopAndConvertToNumber();
    return values_[--size_].number();
  }
  // A text must read as a date or time. Logicals and integers are 0.
  double PopDate();
  // Numbers are true unless 0, and a text must read as true or false.
  bool PopLogical();
  // Truncates, forgiving a number that falls just short. A text is never converted.
  int PopInt();
  // The plain text of any value. The result is a text value, for GetString().
  OwnedValue PopStringIndex();
  std::u16string PopStringCopy() { return std::u16string(PopStringIndex()->GetString()); }
  // The code if it is an error value, which does not become pending.
  std::optional<ErrorValue> PopErrorCode();
  // Whatever it is. An error value does not become pending.
  OwnedValue PopValue() {
    DerefTop();
    return PopRaw();
  }
  // Four integers, as CodeBuffer::EmitRange pushes them.
  CellRange PopArea();

  // ---- Popping as it lies

  OwnedValue PopRaw() { return OwnedValue::Adopt(size_ > floor_ ? values_[--size_] : missing_); }
  // Pops the top only if it is a reference.
  std::optional<RangeIterator> PopRangeIterator() {
    if (!Top().IsReference()) return std::nullopt;
    return RangeIterator::InitFromArea3D(values_[--size_].ToReference(context_.sheet));
  }
  // Its sheets are always named, though they need not exist. Any other value leaves !!Ref pending.
  ReferenceArea PopReference();
  // The same, and a reference into another workbook leaves !!Ref pending too.
  ReferenceArea PopLocalReference();
  void Drop(int count = 1) {
    for (; count > 0 && size_ > floor_; --count) values_[--size_].Clear();
  }

 private:
  friend class Interpreter;

  CellValue* Grow() {
    if (size_ < kCapacity) return &values_[size_++];
    overflowed_ = true;
    return nullptr;
  }
  // For a value that owns nothing.
  void PushPlain(const CellValue& value) {
    if (CellValue* slot = Grow()) value.MoveTo(*slot);
  }
  // A defined name's code runs above a floor of its own, on top of where the code goes on after
  // it, so that it can neither see nor take that or any value below. Gives the floor to return to,
  // or nothing when the stack is full.
  std::optional<int> EnterName(uint8_t* return_address) {
    CellValue* slot = Grow();
    if (!slot) return std::nullopt;
    *slot = CellValue::Make(ValueKind::ReturnAddress, return_address);
    return std::exchange(floor_, size_);
  }
  // Leaves the name's one result in place of its return address, and gives that address. Null,
  // when the name's code did not leave exactly one value, fails the run.
  uint8_t* ReturnFromName(int outer_floor);
  void ReplaceTopByItsValue();
  template <typename T>
  T PopTextAs(ValueKind kind, T (CellValue::*get)() const);
  double PopAndConvertToNumber();

  std::array<CellValue, kCapacity> values_;
  CellValue missing_ = CellValue::Error(ErrorValue::Val);
  int size_ = 0;
  int floor_ = 0;  // The values below it belong to the runs that this one interrupted.
  bool overflowed_ = false;
  std::optional<ErrorValue> pending_error_;
  int argument_count_ = 0;
  CellOrigin context_;
};

// The longest text that a formula or a task can make.
inline constexpr int kMaxTextLength = 32767;

}  // namespace qalt
