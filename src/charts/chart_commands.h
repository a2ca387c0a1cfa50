// The way into the chart dialog, and what it remembers from one chart to the next.
#pragma once

#include <optional>

#include "charts/chart_view.h"

namespace qalt {

// Where the Options dialog offers to store the chart.
struct ChartTarget {
  int sheet = 0;
  CellPosition cell;
};

ChartView& CurrentChart();
// Whoever runs a cell's task makes that cell the target, so that its chart can be stored back.
std::optional<ChartTarget>& CurrentChartTarget();

// Shows the chart of the selection, or of the last chart's range when one cell of it is selected.
// A selection that cannot be charted leaves an error pending.
void ChartCommand();

void InstallChartCommands();

}  // namespace qalt
