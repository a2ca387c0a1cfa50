/*
 * Opens the chart dialog on the selected cells, with a chart and a target cell that the
 * application remembers between runs. The menu clears the target first, while a direct
 * ChartCommand keeps the one its caller has set.
 */
#include "charts/chart_commands.h"

#include "app/application.h"
#include "app/command_table.h"
#include "charts/chart_dialogs.h"

namespace qalt {
namespace {

constexpr int kMaxChartCells = 10000;

void ChartFromMenu() {
  CurrentChartTarget().reset();
  ChartCommand();
}

}  // namespace

ChartView& CurrentChart() { return App().Remembered<ChartView>(); }

std::optional<ChartTarget>& CurrentChartTarget() {
  return App().Remembered<std::optional<ChartTarget>>();
}

void ChartCommand() {
  ChartView& chart = CurrentChart();
  const CellRange& selected = ActiveSheet().selection.range;
  if (selected.IsSingleCell()) {
    if (!chart.SelectionContains(selected.first())) {
      ErrorStatus::Set(Error::NoChartData);
      return;
    }
    // `selected` refers to the sheet's own selection, so the size check and SetRange below see the
    // widened range.
    App().SelectRange(*chart.whole_range());
  }
  if (selected.CellCount() > kMaxChartCells) {
    ErrorStatus::Set(Error::SelectionTooLarge);
    return;
  }
  chart.SetRange(selected);
  ChartDialogProc(chart).Run();
  // The series are only needed while the dialog draws. The range and the options stay for the next
  // chart.
  chart.DeleteSeries();
}

void InstallChartCommands() {
  constexpr CommandRow kRows[] = {{Command::Chart, ChartFromMenu}};
  InstallCommands(kRows);
}

}  // namespace qalt
