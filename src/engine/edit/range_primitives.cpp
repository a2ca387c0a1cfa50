// The primitives that clear, sort, fill, tile and merge the selection.
#include "engine/edit/fill.h"
#include "engine/edit/primitives.h"
#include "engine/edit/structure.h"
#include "engine/function_table.h"
#include "engine/value_stack.h"
#include "model/operations/sort_settings.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// Read afresh at each call, so a script must have run Select before the primitives that use it.
CellRange Selected() { return ActiveSheet().selection.range; }

void EditOpErase(ValueStack& /*stack*/) { ActiveSheet().EraseRange(Selected()); }

void EditOpClear(ValueStack& stack) {
  Sheet& sheet = ActiveSheet();
  // A value outside the four cases clears nothing, but its operand is still consumed.
  switch (ClearWhat{stack.PopInt()}) {
    case ClearWhat::All: return sheet.ClearAll(Selected());
    case ClearWhat::Contents: return sheet.ClearContents(Selected());
    case ClearWhat::Formats: return sheet.ClearFormats(Selected());
    case ClearWhat::Validation: return sheet.validations.RemoveRange(Selected());
  }
}

void EditOpSort(ValueStack& stack) {
  // This is a reference to the current settings, so the operands replace them, and SortSelection
  // then runs without arguments.
  SortSettings& settings = CurrentSortSettings();
  auto& [first, second, third] = settings.keys;
  // The three offsets are popped from the third key to the first, and then the three directions in
  // the same way, as scripts push each group in key order.
  const auto last_first = {&third, &second, &first};
  for (SortKey* key : last_first) key->offset = stack.PopInt();
  for (SortKey* key : last_first) key->ascending = stack.PopLogical();
  settings.reordered = stack.PopLogical() ? Axis::Rows : Axis::Columns;
  settings.case_sensitive = stack.PopLogical();
  settings.header = stack.PopLogical();
  ActiveSheet().SortSelection();
}

// The direction is fixed by the primitive, so the only operand says whether custom lists are
// continued.
template <FillDirection kDirection>
void EditOpFill(ValueStack& stack) {
  FillSelection(kDirection, stack.PopLogical() ? ContinueLists::Yes : ContinueLists::No);
}

void EditOpFillSeries(ValueStack& stack) {
  SeriesSettings settings;
  settings.direction = stack.PopLogical() ? FillDirection::Down : FillDirection::Right;
  settings.type = SeriesType{stack.PopInt()};
  settings.date_unit = DateUnit{stack.PopInt()};
  settings.step = stack.PopNumber();
  // The stop is on the stack even when there is none. The flag beneath it decides whether the
  // number is used, so it can only be tested after this pop.
  const double stop = stack.PopNumber();
  if (stack.PopLogical()) settings.stop = stop;
  FillSelectionWithSeries(settings);
}

// Scripts push the source area, then the column and row handed on as written_for. The destination
// is the selection.
void EditOpPasteTiled(ValueStack& stack) {
  CellPosition written_for;
  written_for.row = stack.PopInt();
  written_for.column = stack.PopInt();
  ActiveSheet().PasteTiled(stack.PopReference().range, Selected(), written_for);
}

// The area comes from the operands, so a snapshot can restore several merged areas without
// changing the selection, whereas Unmerge acts on the selection.
void EditOpMerge(ValueStack& stack) { MergeArea(stack.PopArea()); }
void EditOpUnmerge(ValueStack& /*stack*/) { ActiveSheet().merged_areas.RemoveWithin(Selected()); }

}  // namespace

void InstallRangePrimitives() {
  constexpr HandlerRow kRows[] = {
      {Primitive::Erase, EditOpErase},
      {Primitive::Clear, EditOpClear},
      {Primitive::Sort, EditOpSort},
      {Primitive::FillRight, EditOpFill<FillDirection::Right>},
      {Primitive::FillDown, EditOpFill<FillDirection::Down>},
      {Primitive::FillSeries, EditOpFillSeries},
      {Primitive::PasteTiled, EditOpPasteTiled},
      {Primitive::Merge, EditOpMerge},
      {Primitive::Unmerge, EditOpUnmerge},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
