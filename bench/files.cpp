// Opening and saving a ledger of ten columns.
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "support/sandbox.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

constexpr int kRows = 60000;
constexpr int kColumns = 10;

std::string LedgerText(int64_t rows) {
  std::mt19937 random(1);
  std::string text;
  for (int row = 0; row < rows; ++row) {
    text += std::to_string(row) + ",customer " + std::to_string(random() % rows) + ",region " +
            std::to_string(row % 20);
    for (int column = 3; column < kColumns; ++column) {
      text += "," + std::to_string(random() % 10000) + "." + std::to_string(random() % 100);
    }
    text += "\r\n";
  }
  return text;
}

void OpenText(benchmark::State& state) {
  const Sandbox sandbox;
  TestDocument document;
  const std::u16string path = sandbox.Write("ledger.csv", LedgerText(state.range(0)));
  for (auto _ : state) {
    document.NewWorkbook(1);
    if (!document.book().ImportTextFile(path, u',')) state.SkipWithError("the import failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
}
BENCHMARK(OpenText)->Arg(kRows / 4)->Arg(kRows)->Unit(benchmark::kMillisecond);

void NativeRoundTrip(benchmark::State& state) {
  const Sandbox sandbox;
  TestDocument document;
  document.book().ImportTextFile(sandbox.Write("ledger.csv", LedgerText(state.range(0))), u',');
  const std::u16string path = sandbox.Path("ledger.qx");
  for (auto _ : state) {
    const bool saved = document.book().SaveToFile(path);
    document.NewWorkbook(0);
    if (saved && document.book().OpenNativeFile(path)) continue;
    state.SkipWithError("the round trip failed");
    break;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
}
BENCHMARK(NativeRoundTrip)->Arg(kRows / 4)->Arg(kRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qalt
