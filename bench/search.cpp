/*
 * Times a search that finds nothing, and replacing all matches through the dialog. The search runs
 * its pass directly on the sheet, while the replacing plays typed texts and keys into a test
 * program, so that the dialog's work is in the time. The cells go into the active sheet, so the
 * document or program has to be made before the sheet is filled. After the loop, the replacing
 * benchmarks look at the last text of the sheet to see that the replacing got that far.
 */
#include "resources/dialogs/search.h"

#include <optional>
#include <string>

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
    // A pass moves on through the sheet as it searches, so each iteration needs a new one. No text
    // or number here contains "nobody", so the pass cannot end early.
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

// One cell in ten holds the sought text, so that the replacements grow with the sheet.
void ReplaceAllOneInTen(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0)) / kColumns;
  // The optional lets every iteration begin with a new program, and keeps the last one alive for
  // the check after the loop.
  std::optional<TestProgram> program;
  for (auto _ : state) {
    // The sheet has to be filled anew each time, because the replacing leaves no "item" to find.
    // The clock stands still meanwhile.
    state.PauseTiming();
    program.reset();
    program.emplace();
    for (int row = 0; row < rows; ++row) {
      ActiveSheet().SetCell({row, 0}, OwnedValue::Text(u"item " + IntToText(row)), 0);
      for (int column = 1; column < kColumns; ++column) {
        ActiveSheet().SetCell({row, column}, CellValue::Number(row + column), 0);
      }
    }
    state.ResumeTiming();
    program->Play({Command::Replace, "type item", program->Focus(ReplaceControl::Replacement),
                   "type thing", "key SoftRight"});
  }
  if (program->Shown("A" + std::to_string(rows)) != "thing " + std::to_string(rows - 1)) {
    state.SkipWithError("not replaced");
  }
}
BENCHMARK(ReplaceAllOneInTen)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qalt
