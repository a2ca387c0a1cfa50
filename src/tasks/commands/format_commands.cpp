// The task commands for the formats and the rules of the selection.
#include <algorithm>

#include "engine/edit/structure.h"
#include "model/recalc_list.h"
#include "tasks/commands/families.h"
#include "tasks/commands/support.h"

namespace qalt {
namespace {

// Merging keeps only one of the values.
void MergeActiveSheetRange(const CellRange& range) {
  // The merge comes before the recalculation, since formulas may read cells whose values it has
  // just dropped.
  MergeArea(range);
  CurrentRecalcList().RecalculateAll();
}

// The box around one merged area becomes a box around the other, and not around each of its cells.
void TurnBoxIntoOutline(PartialFormat& change) {
  // A box counts only when each of the edges has a line; with a line at the top and bottom alone,
  // the format stays as it is. The edge styles are then set to none but kept in the mask, so that
  // applying the format writes their absence to the cells.
  const auto has_line = [&](Edge edge) { return change.format.border_style(edge) != kNoLine; };
  if (!std::ranges::all_of(kAllEdges, has_line)) return;
  for (const Edge edge : kAllEdges) change.format.SetBorderStyle(edge, kNoLine);
  for (const FormatFlag flag :
       {FormatFlag::TopStyle, FormatFlag::LeftStyle, FormatFlag::BottomStyle,
        FormatFlag::RightStyle, FormatFlag::Outline}) {
    change.format_mask.Set(flag);
  }
}

// The order matters: merged areas inside the selection go first, then the selection is merged if
// the source is, and the format comes last. The format has to be adjusted before it is applied, or
// each cell under the merged area would get the box.
void FormatPainter(const LocalReference& source) {
  const Sheet& source_sheet = *CurrentWorkbook().SheetAt(source.first_sheet);
  // The source may be given from any corner, so the first corner is passed as it stands and the
  // range itself in normalized order.
  PartialFormat change =
      source_sheet.GetRangeFormat(source.range.first(), source.range.Normalized());
  ActiveSheet().merged_areas.RemoveWithin(SelectedRange());
  if (change.format.merge()) {
    MergeActiveSheetRange(SelectedRange());
    TurnBoxIntoOutline(change);
  }
  ActiveSheet().ApplyFormatToSelection(change);
  MarkModified();
}

void ClearFormat() {
  ActiveSheet().ClearFormats(SelectedRange());
  MarkModified();
}

// Gives the active cell's setting, and changes that of the selection.
bool SwitchAttribute(RecordField field, FormatFlag flag, std::optional<Logical> on) {
  Sheet& sheet = ActiveSheet();
  // Read before the change, so that the result is the old setting even when the active cell is
  // among the cells changed. Without an argument this is a pure query, and the workbook is not
  // marked as modified.
  const bool before = sheet.EffectiveFormat(sheet.selection.active_cell).Get(field) != 0;
  if (on) {
    sheet.ApplyFormatToSelection(
        {.format = CellFormat().Set(field, IsOn(*on)), .format_mask = {flag}});
    MarkModified();
  }
  return before;
}

bool Locked(std::optional<Logical> on) {
  return SwitchAttribute(CellFormat::kLocked, FormatFlag::Locked, on);
}

bool Hidden(std::optional<Logical> on) {
  return SwitchAttribute(CellFormat::kFormulaHidden, FormatFlag::FormulaHidden, on);
}

void ComboBox(const std::u16string& list) {
  ValidationRule rule;
  rule.SetType(ValidationType::List);
  // An empty list, or one that does not parse, leaves the sheet and its modified state alone. It
  // does not remove a rule already there.
  if (list.empty() || !rule.ParseListSource(list, /*require_reference=*/false)) return;
  ValidationList& validations = ActiveSheet().validations;
  validations.Add(std::move(rule), SelectedRange(), validations.size());
  MarkModified();
}

void ClearValidation() {
  ActiveSheet().validations.RemoveRange(SelectedRange());
  MarkModified();
}

}  // namespace

void InstallFormatTaskCommands() {
  static constexpr HandlerRow kRows[] = {
      {Function::FormatPainter, TaskCommand<FormatPainter>},
      {Function::ClearFormat, TaskCommand<ClearFormat>},
      {Function::Locked, TaskCommand<Locked>},
      {Function::Hidden, TaskCommand<Hidden>},
      {Function::ComboBox, TaskCommand<ComboBox>},
      {Function::ClearValidation, TaskCommand<ClearValidation>},
  };
  InstallHandlers(kRows);
}

}  // namespace qalt
