// From a key to the finished paint, on a sheet whose every row is filled.
#include <benchmark/benchmark.h>

#include "support/app_test.h"

namespace qalt {
namespace {

constexpr int kFilledColumns = 10;
constexpr int kKeysEachWay = 50;

void FillSheet() {
  const OwnedValue text = OwnedValue::Text(u"Label");
  for (int row = 0; row <= kLastRow; ++row) {
    for (int column = 0; column < kFilledColumns; ++column) {
      const CellValue number = CellValue::Number(row * 1.25 + column);
      ActiveSheet().SetCell({row, column}, column == 0 ? *text : number, 0);
    }
  }
}

// Each iteration is one key. The keys go one way for a while, and then back.
void KeyToPaint(benchmark::State& state, const char* start, const char* there, const char* back,
                int shown_of_rows = 1) {
  TestProgram program;
  FillSheet();
  for (int row = 0; row <= kLastRow; ++row)
    ActiveSheet().SetRowHidden(row, row % shown_of_rows != 0);
  App().InvalidateView(Repaint::Full);
  program.Play({std::string("select ") + start});
  int count = 0;
  for (auto _ : state) {
    program.Play({std::string("key ") + (count++ / kKeysEachWay % 2 == 0 ? there : back)});
  }
}
BENCHMARK_CAPTURE(KeyToPaint, Rows, "B1", "Down", "Up")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyToPaint, RowsAtTheEnd, "B65000", "Down", "Up")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyToPaint, Columns, "A65000", "Right", "Left")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyToPaint, Filtered, "B1", "Down", "Up", 4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyToPaint, Pages, "B65000", "PageUp", "PageDown")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qalt
