// The primitives that choose cells and store into them.
#include "engine/edit/primitives.h"
#include "engine/function_table.h"
#include "engine/value_stack.h"
#include "model/recalc_list.h"
#include "model/user_interface.h"
#include "model/workbook.h"

namespace qalt {
namespace {

void EditOpSetCell(ValueStack& stack) {
  OwnedValue value = stack.PopRaw();
  const auto format = static_cast<int16_t>(stack.PopInt());
  const int row = stack.PopInt();
  const int column = stack.PopInt();
  ActiveSheet().SetCell({row, column}, std::move(value), format);
}

void EditOpActivateSheet(ValueStack& stack) {
  Sheet* sheet = CurrentWorkbook().SheetAt(stack.PopInt());
  if (sheet && sheet != &ActiveSheet()) Ui().ActivateSheet(sheet->index);
}

void EditOpSelect(ValueStack& stack) {
  const CellRange range = stack.PopArea();
  Ui().SelectRange(range);
  // The view may widen a selection around merged areas, but the script means just these cells.
  ActiveSheet().selection.SetRangeKeepingAnchor(range);
}

void EditOpRecalculate(ValueStack& /*stack*/) { CurrentRecalcList().RecalculateAll(); }

}  // namespace

void InstallCellPrimitives() {
  constexpr HandlerRow kRows[] = {
      {Primitive::SetCell, EditOpSetCell},
      {Primitive::ActivateSheet, EditOpActivateSheet},
      {Primitive::Select, EditOpSelect},
      {Primitive::Recalculate, EditOpRecalculate},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
