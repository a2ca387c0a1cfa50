// Opening the editor on a cell, pointing at references, and storing what was typed.
#include "engine/edit/cell_entry.h"

#include <algorithm>

#include "app/active_cell.h"
#include "app/application.h"
#include "app/command_table.h"
#include "model/foundation/text.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// Whether the way in which the value was typed should replace the cell's number format.
bool WantsFormatHint(const ParsedInput& input, NumberFormat::Kind present) {
  if (!input.format_hint) return false;
  if (input.value->IsDateTime()) return present != NumberFormat::Kind::DateTime;
  return input.value->IsNumber() && input.format_hint == builtin_format::Percent;
}

std::u16string FormulaBarText() {
  const ErrorAttempt ignoring_overlong_formula;
  std::u16string text = ActiveCellText();
  if (!ActiveCellHasTask() || text.empty()) return text;
  return std::u16string(LoadString(StringId::TaskMarker))
      .append(u" ")
      .append(ExtractCellTaskText(text));
}

}  // namespace

void Application::OnEnterChar() {
  if (editor.editing()) {
    editor.Commit(FormulaBar::AfterCommit::Move);
    return;
  }
  selection_mode = false;
  CollapseSelection();

  if (RunCommand(Command::RunTapTask).value_or(false)) return;
  if (ActiveCellHasTask() && RunCommand(Command::RunCellTask).has_value()) return;
  if (ActiveCellHasDropDown() && RunCommand(Command::OpenValidationList).has_value()) return;
  const std::optional<int> column = FilterColumnOfActiveCell();
  if (column && RunCommand(Command::EditFilterColumn, {.number = *column}).has_value()) return;
  EditActiveCell();
}

void Application::EditActiveCell() {
  if (editor.editing() || WarnIfActiveCellLocked()) return;
  const std::u16string text = ActiveCellText();
  // A formula that has no text stays out of the editor, which would store nothing in its place.
  if (ErrorStatus::code() == Error::FormulaTooComplex) return;
  BeginCellEdit(text);
  editor.SelectAll();
}

bool Application::OpenEditorForTyping() {
  if (editor.editing()) {
    LeavePointingMode();
    return true;
  }
  if (WarnIfActiveCellLocked()) return false;
  BeginCellEdit({});
  editor.set_mode(FormulaBar::Mode::Enter);
  return true;
}

void Application::BeginCellEdit(std::u16string_view text) {
  if (editor.editing()) return;
  selection_mode = false;
  const CellPosition at = EditedCell();
  ScrollCellIntoView(at, Margin::Yes);
  if (!settings.show_formula_bar) {
    const Sheet& sheet = ActiveSheet();
    editor.Create(CellEditorRect());
    editor.SetFont(ZoomedFont(workbook_->FontOfStyle(sheet.EffectiveStyleIndex(at)), sheet.zoom));
  }
  editor.BeginEdit();
  editor.SetFocus();
  editor.SetText(text);
}

// While pointing, empty when the edited cell is out of view. Otherwise always within the cells
// area, where frozen titles that fill the window would hide the cell itself: over them, as near to
// the cell as it gets.
platform::Rect Application::CellEditorRect() const {
  if (pointing_ && pointing_->edited_sheet != ActiveSheet().index) return {};
  const CellRange area = MergedAreaOrCell(ActiveSheet().selection.active_cell);
  const platform::Point corner = PointOfCell(area.first());
  const platform::Rect& work = layout_.work_area;
  const platform::Rect& cells = layout_.cells_area;

  // Typing into a hidden row must still be readable.
  int bottom = YOfRow(area.last_row + 1);
  if (bottom == corner.y) bottom += ScaleHeightByZoom(kDefaultRowHeight / kTwipsPerPixel);
  if (pointing_) {
    if (!PointInRect(cells, corner) || !RangeToClippedPixels(area)) return {};
    return {corner.x, corner.y, XOfColumn(area.last_column + 1), std::min(bottom, work.bottom)};
  }
  if (RectWidth(cells) <= 0 || RectHeight(cells) <= 0) return {};
  const int height = std::min(bottom - corner.y, RectHeight(cells));
  int width = XOfColumn(area.last_column + 1) - corner.x;
  // A hidden column has no width of its own to keep in view.
  if (width <= 0) width = RectWidth(cells) / 2;
  width = std::clamp(width, 1, RectWidth(cells));
  const int left = std::clamp(corner.x, cells.left, cells.right - width);
  const int top = std::clamp(corner.y, cells.top, cells.bottom - height);
  return {left, top, work.right, top + height};
}

void Application::UpdateEditorAndFormulaBar() {
  if (editor.editing() && !settings.show_formula_bar) editor.Move(CellEditorRect());
  if (pointing_) {
    const Sheet& sheet = ActiveSheet();
    const bool is_elsewhere = sheet.index != pointing_->edited_sheet;
    editor.ReplaceRememberedSelection((is_elsewhere ? QuoteText(sheet.name, u'\'') + u"!" : u"") +
                                      pointing_->selection.range.ToText());
  } else if (!editor.editing() && settings.show_formula_bar) {
    editor.SetText(FormulaBarText());
    editor.SetSelection({});
  }
}

bool Application::EnterPointingMode() {
  if (pointing_) return true;
  if (!editor.editing() || !editor.CanInsertReference()) return false;
  const CellPosition at = ActiveSheet().selection.active_cell;
  pointing_ = {.edited_sheet = ActiveSheet().index,
               .top_left = TopLeftCell(),
               .selection = {CellRange::Of(at), at, at}};
  // The marquee takes the place of the selection's frame.
  InvalidateView(Repaint::Full);
  return true;
}

void Application::LeavePointingMode() {
  if (!pointing_) return;
  const Pointing ended = *std::exchange(pointing_, std::nullopt);
  const UpdateLock lock;
  ActivateSheet(ended.edited_sheet);
  ScrollTo(ended.top_left);
  editor.SetFocus();
}

bool Application::CommitChangedText(std::u16string_view text) {
  const bool has_rule = ActiveSheet().validations.FindForCell(EditedCell()).has_value();
  bool is_unchanged = false;
  {
    const ErrorAttempt ignoring_overlong_formula;
    is_unchanged = text == ActiveCellText();
  }
  // A hidden formula is edited as an empty text, which must not replace it by being left alone.
  if (is_unchanged && (!has_rule || IsActiveCellFormulaHidden())) return true;
  return CommitTextToActiveCell(text);
}

bool Application::CommitTextToActiveCell(std::u16string_view text) {
  const CellPosition at = EditedCell();
  return StoreTypedText(at, text, ActiveSheet().EffectiveFormat(at));
}

bool Application::StoreTypedText(CellPosition at, std::u16string_view text, CellFormat format) {
  const Sheet& sheet = ActiveSheet();
  const NumberFormat::Kind kind = workbook_->number_formats[format.number_format()].kind;
  const bool is_literal = kind == NumberFormat::Kind::General && !text.empty();
  const std::optional<ParsedInput> input = is_literal
                                               ? ParsedInput{OwnedValue::Text(text)}
                                               : CellValue::ParseInput(text, sheet.OriginOf(at));
  if (!input || ErrorStatus::IsPending()) return false;
  if (WantsFormatHint(*input, kind)) format.SetNumberFormat(*input->format_hint);
  if (!sheet.validations.ValidateInput(at, *input->value)) return false;

  const int style = sheet.OwnStyleToShow(at, workbook_->cell_formats.FindOrAdd(format));
  if (ErrorStatus::IsPending()) return false;
  StoreCellWithUndo(history, at, *input->value, style,
                    FormatText(LoadString(StringId::UndoTyping), {CellToText(at)}));
  return !ErrorStatus::IsOutOfMemory();
}

}  // namespace qalt
