// What the task commands share: their kinds of argument, and a few small steps.
#pragma once

#include "engine/function_table.h"
#include "model/workbook.h"
#include "tasks/task_command.h"

namespace qalt {

// ---- Arguments. One that is not what its type says leaves an error pending.

// A reference to existing sheets of this workbook. Its corners may come in any order.
struct LocalReference : ReferenceArea {
  bool IsOneCell() const { return range.IsSingleCell() && first_sheet == last_sheet; }
};

// A row or a column, which tasks count from 1.
template <Axis kAxis>
struct LineNumber {
  int index = 0;
};
using RowNumber = LineNumber<Axis::Rows>;
using ColumnNumber = LineNumber<Axis::Columns>;

// A sheet, given by its number or by its name.
template <ErrorValue kUnknownName>
struct SheetChoice {
  int index = 0;
};

// Leaves the error pending, unless the argument was an error itself.
void RejectArgument(ValueStack& stack, ErrorValue error);
// The index for a number from 1 to `count`.
int PopOrdinal(ValueStack& stack, int count);
int PopSheet(ValueStack& stack, ErrorValue unknown_name);

// A reference into any workbook.
template <>
struct Argument<ReferenceArea> {
  static ReferenceArea Pop(ValueStack& stack);
};

template <>
struct Argument<LocalReference> {
  static LocalReference Pop(ValueStack& stack);
};

// Any value that a cell can hold but an error.
template <>
struct Argument<OwnedValue> {
  static OwnedValue Pop(ValueStack& stack);
};

template <Axis kAxis>
struct Argument<LineNumber<kAxis>> {
  static LineNumber<kAxis> Pop(ValueStack& stack) { return {PopOrdinal(stack, LineCount(kAxis))}; }
};

template <ErrorValue kUnknownName>
struct Argument<SheetChoice<kUnknownName>> {
  static SheetChoice<kUnknownName> Pop(ValueStack& stack) {
    return {PopSheet(stack, kUnknownName)};
  }
};

constexpr bool IsOn(Logical flag) { return flag == Logical::True; }

// ---- Results

// A reference to the running task's current sheet, unless another is given. A variable that is
// assigned a cell reference takes the cell's value, whereas it keeps an area reference.
CellValue CellResult(CellPosition at, std::optional<int> sheet);
CellValue AreaResult(const CellRange& range, std::optional<int> sheet);

// ---- Steps

inline CellRange SelectedRange() { return ActiveSheet().selection.range; }
inline void MarkModified() { CurrentWorkbook().SetModified(true); }
void RecalculateAndMarkModified();
// From now on the running task's references that name no sheet mean the active one.
void MakeActiveSheetCurrent();
// A task that asks until it gets an answer would otherwise keep the program from ending.
void StopIfQuitting();
// Makes the range's first corner the active cell, and extends the selection to the other.
void SelectFromFirstToLast(CellRange range);

}  // namespace qalt
