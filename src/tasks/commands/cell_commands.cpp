// The task commands that change what cells hold.
#include <algorithm>

#include "commands/data/data_commands.h"
#include "commands/edit/edit_commands.h"
#include "engine/tools/goal_seek.h"
#include "model/operations/sort_settings.h"
#include "tasks/commands/families.h"
#include "tasks/commands/support.h"

namespace qalt {
namespace {

using OptionalFlag = std::optional<Logical>;

// Stores the text and recalculates, or returns the Val error and leaves the cell alone if the text
// is longer than kMaxTextLength; one of exactly that length still fits. An empty CellValue stands
// for success.
CellValue StoreText(Sheet& sheet, CellPosition at, std::u16string_view text, int format) {
  if (text.size() > kMaxTextLength) return CellValue::Error(ErrorValue::Val);
  sheet.SetCell(at, OwnedValue::Text(text), format);
  RecalculateAndMarkModified();
  return {};
}

CellValue Set(const LocalReference& cell, OwnedValue value) {
  if (!cell.IsOneCell()) return CellValue::Error(ErrorValue::Ref);
  Sheet& sheet = *CurrentWorkbook().SheetAt(cell.first_sheet);
  const CellPosition at = cell.range.first();
  // A cell with a task keeps it: the new value becomes text in front of the task part of the old
  // one, and the joined text must pass the limit in StoreText. The cell also keeps its format.
  if (CellHasTask(sheet, at)) {
    const std::u16string_view task = CutTextAtTaskIcon(sheet.GetCellValue(at).GetString()).task;
    return StoreText(sheet, at, value->ToText().append(task), sheet.GetCell(at).format);
  }
  sheet.SetCell(at, std::move(value), sheet.EffectiveStyleIndex(at));
  RecalculateAndMarkModified();
  return {};
}

CellValue CellTask(const std::u16string& text, const std::u16string& source,
                   std::optional<int> icon) {
  return StoreText(ActiveSheet(), ActiveSheet().selection.active_cell,
                   FormatCellTaskText(text, source, TaskIcon{icon.value_or(0)}), kNoFormat);
}

void Clear() {
  ActiveSheet().ClearContents(SelectedRange());
  RecalculateAndMarkModified();
}

// Turns a number counted from 1 into an offset from 0, so 3 gives 2; an omitted number gives
// kNone. The clamp comes before the subtraction, which could otherwise overflow for the smallest
// int. Only an explicit false turns ascending off, so an omitted flag means ascending.
SortKey KeyOf(std::optional<int> number, OptionalFlag ascending) {
  // A key farther off than the sheet is long finds nothing, however far that is.
  return {.offset = number ? std::clamp(*number, -kRowCount, kRowCount + 1) - 1 : SortKey::kNone,
          .ascending = ascending != Logical::False};
}

// Tasks rely on it that a false `header_row` is what keeps the first row in place.
void Sort(int first_by, OptionalFlag first_ascending, std::optional<int> second_by,
          OptionalFlag second_ascending, std::optional<int> third_by, OptionalFlag third_ascending,
          OptionalFlag header_row, OptionalFlag case_sensitive, OptionalFlag along_rows) {
  // SortSelection is given no arguments, so the settings must be in place before it runs. They are
  // not reset here afterwards.
  CurrentSortSettings() = {
      .header = header_row == Logical::False,
      .case_sensitive = case_sensitive == Logical::True,
      .reordered = along_rows == Logical::True ? Axis::Columns : Axis::Rows,
      .keys = {KeyOf(first_by, first_ascending), KeyOf(second_by, second_ascending),
               KeyOf(third_by, third_ascending)}};
  ActiveSheet().SortSelection();
  RecalculateAndMarkModified();
}

CellValue GoalSeek(const LocalReference& set_cell, double target,
                   const LocalReference& changing_cell) {
  if (!set_cell.IsOneCell() || !changing_cell.IsOneCell()) return CellValue::Error(ErrorValue::Ref);
  const GoalSeekState problem{.changing_cell = changing_cell.range.first(),
                              .set_cell = set_cell.range.first(),
                              .target = target};
  // An unsuitable problem is refused before the solver starts. A search that fails gives Num, but
  // only after recalculating as for a success.
  if (GoalSeekRefusal(problem) != Error::None) return CellValue::Error(ErrorValue::Ref);
  const bool solved = GoalSeekSolve(problem);
  RecalculateAndMarkModified();
  return solved ? CellValue() : CellValue::Error(ErrorValue::Num);
}

// Returns the state from before the call, so a task can put it back later. The toggle runs only
// when the wanted state differs from the present one.
bool Filter(Logical on) {
  const bool before = ActiveSheet().auto_filter.on;
  if (before != IsOn(on)) ToggleAutoFilter();
  return before;
}

void Copy() { CopyCellsToClipboard(/*is_cut=*/false); }

void Paste(OptionalFlag contents, OptionalFlag formats, OptionalFlag validation,
           OptionalFlag skip_blanks, OptionalFlag only_results) {
  // The options belong to the workbook, and PasteCellsFromClipboard takes none, so they are set
  // before the paste and put back to their defaults after it; otherwise they would still be set
  // for a later paste.
  PasteOptions& options = CurrentWorkbook().paste_options;
  options = {.contents = contents != Logical::False,
             .formats = formats != Logical::False,
             .validation = validation != Logical::False,
             .skip_empty_cells = skip_blanks == Logical::True,
             .only_results = only_results == Logical::True};
  PasteCellsFromClipboard();
  options = {};
  RecalculateAndMarkModified();
}

}  // namespace

void InstallCellTaskCommands() {
  static constexpr HandlerRow kRows[] = {
      {Function::Set, TaskCommand<Set>},           {Function::CellTask, TaskCommand<CellTask>},
      {Function::Clear, TaskCommand<Clear>},       {Function::Sort, TaskCommand<Sort>},
      {Function::GoalSeek, TaskCommand<GoalSeek>}, {Function::Filter, TaskCommand<Filter>},
      {Function::Copy, TaskCommand<Copy>},         {Function::Paste, TaskCommand<Paste>},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
