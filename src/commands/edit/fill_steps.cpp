/*
 * Builds each fill as a script that selects the range, pushes operands and calls a primitive, then
 * hands it to PushEdit together with a way to undo it. Both fills pass through CanFillSelection
 * first and PushFill last, and both decide whether Redo may run the script again or must restore a
 * stored outcome. RecognizeSeries and SuggestSeries only read the active sheet to derive settings,
 * and push nothing.
 */
#include "commands/edit/fill_steps.h"

#include "commands/edit/steps.h"
#include "engine/edit/script_pieces.h"
#include "model/operations/custom_lists.h"
#include "model/operations/stored_cells.h"
#include "model/user_interface.h"
#include "model/workbook.h"

namespace qalt {
namespace {

void PushFill(UndoHistory& history, StringId label, CodeBuffer edit, FillDirection direction,
              Repeatable repeatable) {
  edit.EmitCall(direction == FillDirection::Down ? Primitive::ExtendValidationDown
                                                 : Primitive::ExtendValidationRight);
  // The rows must fit what the new formulas give.
  edit.EmitCall(Primitive::Recalculate);
  edit.EmitCall(Primitive::AutoFitRows);
  PushEdit(history, label, std::move(edit), EmitSelectionState, repeatable);
}

}  // namespace

bool CanFillSelection() {
  const Sheet& sheet = ActiveSheet();
  return !sheet.merged_areas.FindWithin(sheet.selection.range) ||
         ErrorStatus::Set(Error::CannotFillMerged);
}

void FillWithUndo(UndoHistory& history, FillDirection direction, ContinueLists continue_lists) {
  if (!CanFillSelection()) return;
  const bool down = direction == FillDirection::Down;
  const bool uses_lists = continue_lists == ContinueLists::Yes;
  CodeBuffer edit = SelectingScript();
  EmitEdit(edit, down ? Primitive::FillDown : Primitive::FillRight, {uses_lists});
  PushFill(history, down ? StringId::UndoFillDown : StringId::UndoFillRight, std::move(edit),
           direction, uses_lists ? Repeatable::No : Repeatable::Yes);
}

void FillSeriesWithUndo(UndoHistory& history, const SeriesSettings& settings) {
  if (!CanFillSelection()) return;
  CodeBuffer edit = SelectingScript();
  // The stop goes as a flag and a number, 0 if there is none, so the operands keep their places
  // either way.
  edit.EmitUInt16(settings.stop.has_value());
  edit.EmitNumber(settings.stop.value_or(0));
  edit.EmitNumber(settings.step);
  EmitEdit(edit, Primitive::FillSeries,
           {static_cast<int>(settings.date_unit), static_cast<int>(settings.type),
            static_cast<int>(settings.direction)});

  const Axis axis = AxisOf(settings.direction);
  // Shrinks the selection to the line the series starts from: filling B2:D10 down leaves B2:D2. A
  // formula there could give another value by the time of Redo.
  CellRange starts = ActiveSheet().selection.range;
  starts.Last(axis) = starts.First(axis);
  PushFill(history, StringId::UndoFillSeries, std::move(edit), settings.direction,
           HasFormula(ActiveSheet(), starts) ? Repeatable::No : Repeatable::Yes);
}

std::optional<SeriesSettings> RecognizeSeries(const CellRange& range, FillDirection direction) {
  constexpr double kHour = 1.0 / 24;
  const CellValue first = ActiveSheet().GetCellValue(range.first());
  if ((range.width() > 1 && range.height() > 1) || !first.IsNumberOrDate()) return std::nullopt;

  SeriesSettings series{direction, first.IsDateTime() ? SeriesType::Date : SeriesType::Linear};
  const Axis axis = AxisOf(direction);
  // One cell begins a series only if it holds a date or time. A number below 1 is a bare time and
  // steps by the hour: 0.5, noon, steps by 1/24, while 45000 steps by a day.
  if (range.Count(axis) == 1) {
    series.step = first.number() < 1 ? kHour : 1;
    return first.IsDateTime() ? std::optional(series) : std::nullopt;
  }
  CellPosition next = range.first();
  ++next[axis];
  const CellValue second = ActiveSheet().GetCellValue(next);
  // Cells of two kinds begin nothing. Otherwise the difference is the step, negative or 0
  // included: 10 and 7 give -3.
  if (second.kind != first.kind) return std::nullopt;
  series.step = second.number() - first.number();
  return series;
}

void SuggestSeries(SeriesSettings& settings) {
  const Selection& selection = ActiveSheet().selection;
  // A square selection, a single cell included, fills down.
  const bool is_tall = selection.range.height() >= selection.range.width();
  settings.direction = is_tall ? FillDirection::Down : FillDirection::Right;

  const CellValue value = ActiveSheet().GetCellValue(selection.active_cell);
  if (value.IsText() && FindInCustomLists(Ui().CustomLists(), value.GetString())) {
    settings.type = SeriesType::AutoFill;
  } else if (value.IsDateTime()) {
    // The exchange sets the type and yields the former one, so a stop survives only if the type
    // was Date already.
    if (std::exchange(settings.type, SeriesType::Date) != SeriesType::Date) settings.stop.reset();
  } else if (settings.type == SeriesType::Date || settings.type == SeriesType::AutoFill) {
    settings.type = SeriesType::Linear;
    settings.stop.reset();
  }
}

}  // namespace qalt
