#include "resources/dialogs/search.h"

#include <benchmark/benchmark.h>

#include "commands/search/search_pass.h"
#include "model/foundation/text.h"
#include "support/app_test.h"

namespace qalt {
namespace {

constexpr int kColumns = 10;

// Half of the columns hold texts, and half numbers.
void FillRows(int rows) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kColumns; column += 2) {
      ActiveSheet().SetCell({row, column}, OwnedValue::Text(u"customer " + IntToText(row)), 0);
      ActiveSheet().SetCell({row, column + 1}, CellValue::Number(row * 1.37), 0);
    }
  }
}

void FindInVain600000Cells(benchmark::State& state) {
  const TestDocument document;
  FillRows(60000);
  for (auto _ : state) {
    SearchPass pass({.text = u"nobody"}, CellRange::WholeSheet(), {});
    benchmark::DoNotOptimize(pass.FindNextMatch());
  }
}
BENCHMARK(FindInVain600000Cells)->Unit(benchmark::kMillisecond);

void ReplaceAll10000Cells(benchmark::State& state) {
  TestProgram program;
  FillRows(2000);
  for (auto _ : state) {
    program.Play({Command::Replace, "type cust", program.Focus(ReplaceControl::Replacement),
                  "type Cust", "key SoftRight"});
  }
  if (program.Shown("I2000") != "Customer 1999") state.SkipWithError("not replaced");
}
BENCHMARK(ReplaceAll10000Cells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qalt
