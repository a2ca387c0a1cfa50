/*
 * Shows a chart with its type list and options, and can store it in a cell as a task that draws it
 * again. ChartDialogProc works directly on the ChartView it is given, and the options dialog
 * writes through references into that view's options and the outer dialog's flag. The target cell
 * travels separately, through CurrentChartTarget. When the outer dialog closes, StoreChart turns
 * the selection and the options into the task's source and types it into the target.
 */
#include "charts/chart_dialogs.h"

#include "app/active_cell.h"
#include "app/application.h"
#include "charts/chart_commands.h"
#include "engine/compile/compiler.h"
#include "model/foundation/text.h"
#include "model/rules/protection.h"
#include "resources/dialogs/chart.h"
#include "resources/strings.h"

namespace qalt {
namespace {

using Control = ChartOptionsControl;

constexpr int kSeriesInRowsItem = 0;
constexpr int kSeriesInColumnsItem = 1;

// The task that shows the chart of the selection again, when it is run from that sheet.
std::u16string ChartTaskSource(const ChartView& chart, int from_sheet) {
  // Reads the active sheet and its selection, so it has to run while the data's sheet is still
  // active. The range carries a sheet name only if the task is to lie on another sheet.
  const Sheet& sheet = ActiveSheet();
  const ReferenceArea data = ReferenceArea::OnSheet(sheet.index, sheet.selection.range);
  const std::u16string range = from_sheet == sheet.index
                                   ? data.range.ToText(Addressing::Absolute)
                                   : ReferenceToText(data, Addressing::Absolute);
  return FormatText(u"Sel(%s)\r\nChart(%s)", {range, chart.ToDefinitionText()});
}

// What the cell is to show: the text that it has, or else the title.
std::u16string DisplayText(CellPosition at, const std::u16string& title) {
  const CellValue value = ActiveSheet().GetCellValue(at);
  // A number or any other value that is not text counts as no text, so the title takes its place.
  const std::u16string_view own = value.IsText() ? ExtractCellTaskText(value.GetString()) : u"";
  // A marker within the text would make the rest of it the task's source.
  const std::u16string_view text = own.empty() ? title : own;
  return std::u16string(ExtractCellTaskText(FormatCellTaskText(text, {}, TaskIcon::None)));
}

void StoreChart(const ChartView& chart, const ChartTarget& target) {
  // Must come before the switch to the target's sheet, after which the active selection would be a
  // different one.
  const std::u16string source = ChartTaskSource(chart, target.sheet);
  if (target.sheet != ActiveSheet().index) App().ActivateSheet(target.sheet);
  // A target inside a merged area is moved to the area's first cell.
  const CellPosition at = MergedAreaOrCell(target.cell).first();
  // The dialog knew only that the data's sheet is not protected.
  if (WarnIfCellLocked(at)) return;

  std::u16string text =
      FormatCellTaskText(DisplayText(at, chart.options.title), source, TaskIcon::Chart);
  const CellFormat format = ActiveSheet().EffectiveFormat(at);
  const bool takes_text_as_it_is =
      CurrentWorkbook().number_formats[format.number_format()].kind == NumberFormat::Kind::General;
  // Without the apostrophe, a title that starts with "=" would be typed as a formula.
  if (!takes_text_as_it_is) text.insert(0, 1, u'\'');
  App().StoreTypedText(at, text, format);
}

std::optional<ChartTarget> ParseTarget(std::u16string_view text) {
  const ErrorAttempt attempt;
  const std::optional<ReferenceArea> area = ParseReferenceText(text);
  // Only a single cell of the current workbook will do. The caller reports the refusal with an
  // error of its own.
  if (!area || area->book != 0 || !area->range.IsSingleCell()) return std::nullopt;
  if (!area->NamesSheet()) return ChartTarget{ActiveSheet().index, area->range.first()};

  const Sheet* sheet = CurrentWorkbook().SheetAt(area->first_sheet);
  // A reference that spans several sheets names no single cell, even if its range is one cell.
  if (!sheet || area->last_sheet != area->first_sheet) return std::nullopt;
  return ChartTarget{sheet->index, area->range.first()};
}

}  // namespace

ChartDialogProc::ChartDialogProc(ChartView& chart)
    : DialogProc(kChartDialog, u"chart"), chart_(chart) {}

void ChartDialogProc::Load() {
  // The names are consecutive strings starting at ChartBar, so their order has to follow that of
  // ChartType.
  FillChoices(ChartControl::Type, StringId::ChartBar, StringId::ChartBar + (kChartTypeCount - 1),
              chart_.options.type);
}

void ChartDialogProc::OnSelectionChange(platform::Id list) {
  chart_.options.type = Chosen<ChartType>(list);
  Invalidate(ChartControl::Preview);
}

void ChartDialogProc::OnCommand(platform::Id id) {
  if (id != ChartControl::Options) return;
  // The result of the dialog is not needed: a changed option is already in chart_.options, and
  // redrawing an unchanged chart does no harm.
  ChartOptionsDialogProc(chart_.options, save_to_cell_).Run();
  Invalidate(ChartControl::Preview);
}

void ChartDialogProc::OnDraw(platform::DeviceContext& dc, const platform::Rect& bounds,
                             std::optional<platform::Point> tap) {
  // Rebuilt for each drawing, since options such as rows or columns decide which cells form a
  // line.
  chart_.BuildSeries();
  if (!chart_.HasSomethingToPlot()) return;
  chart_.Draw(dc, bounds);
  // Has to follow Draw, which sets up the layout that DescribePoint looks into.
  if (tap) DrawReadoutBox(dc, *tap, chart_.DescribePoint(*tap), bounds);
}

void ChartDialogProc::OnOk() {
  const std::optional<ChartTarget> target = CurrentChartTarget();
  // Cancelling comes here too. Without a target there is nowhere to store, and the dialog just
  // ends.
  if (save_to_cell_ && target) StoreChart(chart_, *target);
  End(platform::kOk);
}

ChartOptionsDialogProc::ChartOptionsDialogProc(ChartOptions& options, bool& save_to_cell)
    : DialogProc(kChartOptionsDialog, u"chart_options"),
      options_(options),
      save_to_cell_(save_to_cell) {}

void ChartOptionsDialogProc::Load() {
  FillChoices(Control::SeriesIn, StringId::SeriesInRows, StringId::SeriesInColumns,
              options_.series_in_rows ? kSeriesInRowsItem : kSeriesInColumnsItem);
  for (const auto& [keyword, edit, title] : kChartTitles) SetText(edit, options_.*title);
  for (const auto& [keyword, box, on] : kChartSwitches) SetChecked(box, options_.*on);

  SetChecked(Control::SaveToCell, save_to_cell_);
  Enable(Control::Target, save_to_cell_);
  const std::optional<ChartTarget>& target = CurrentChartTarget();
  if (IsWorkbookOrSheetProtected()) {
    Enable(Control::SaveToCell, false);
  } else if (target && CurrentWorkbook().SheetAt(target->sheet)) {
    // The remembered sheet may no longer exist in this workbook, in which case the field stays as
    // it is.
    SetText(Control::Target,
            ReferenceToText(ReferenceArea::OnSheet(target->sheet, CellRange::Of(target->cell))));
  }
}

void ChartOptionsDialogProc::OnCommand(platform::Id id) {
  if (id == Control::SaveToCell) Enable(Control::Target, IsChecked(id));
}

bool ChartOptionsDialogProc::ReadTarget() {
  // Cleared first, so that it is set again only once a valid target has been stored.
  save_to_cell_ = false;
  if (!IsChecked(Control::SaveToCell)) return true;
  const std::optional<ChartTarget> target = ParseTarget(Text(Control::Target));
  if (!target) return false;
  CurrentChartTarget() = target;
  save_to_cell_ = true;
  return true;
}

void ChartOptionsDialogProc::OnOk() {
  // Checked before any option is copied: a refused target leaves the chart's options alone and the
  // dialog open for a correction.
  if (!ReadTarget()) return Refuse(Error::ReferenceExpected, Control::Target);
  options_.series_in_rows = Selection(Control::SeriesIn) == kSeriesInRowsItem;
  for (const auto& [keyword, edit, title] : kChartTitles) options_.*title = Text(edit);
  for (const auto& [keyword, box, on] : kChartSwitches) options_.*on = IsChecked(box);
  End(platform::kOk);
}

}  // namespace qalt
