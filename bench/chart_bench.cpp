// Draws the largest charts that there can be, of values that jump about.
#include <random>

#include <benchmark/benchmark.h>

#include "charts/chart_commands.h"
#include "support/app_test.h"

namespace qalt {
namespace {

// The cells are shared out over the columns: 2 columns give rows 0 to 4999, and 100 columns give
// rows 0 to 99. A column count has to divide this number, or the last cells would fall below the
// selected range.
constexpr int kCells = 10000;

void DrawChart(benchmark::State& state, ChartType type, int columns, bool series_in_rows) {
  TestProgram program;
  const CellRange range{0, 0, kCells / columns - 1, columns - 1};
  std::mt19937 random(1);
  for (int cell = 0; cell < kCells; ++cell) {
    // The cast to int comes before the subtraction because the generator's numbers are unsigned.
    // The values run from -200 to 799, so bars and lines fall on both sides of zero.
    ActiveSheet().SetCell({cell / columns, cell % columns},
                          CellValue::Number(static_cast<int>(random() % 1000) - 200), 0);
  }
  App().SelectRange(range);
  CurrentChart().options = {.type = type, .series_in_rows = series_in_rows, .legend = true};
  // Opening and closing the dialog counts too.
  for (auto _ : state) program.Play({Command::Chart, platform::kOk});
}

// The initializer runs before main does, so the benchmarks are registered by the time the library
// looks for them.
const bool kRegistered = [] {
  for (int index = 0; index < kChartTypeCount; ++index) {
    const ChartType type{index};
    for (const int columns : {2, 100}) {
      for (const bool in_rows : {true, false}) {
        const std::string name = "Chart/" + Narrow(ChartTypeName(type)) + "/" +
                                 std::to_string(columns) + (in_rows ? "/Rows" : "/Columns");
        benchmark::RegisterBenchmark(name.c_str(), DrawChart, type, columns, in_rows)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
      }
    }
  }
  return true;
}();

}  // namespace
}  // namespace qalt
