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

// A line has a number, a customer, a region and seven amounts, which makes ten fields. The two
// parts of an amount are joined as they are: 12 and 5 give 12.5. With no rows the loop does not
// run, so the remainder is never taken by zero.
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
  // Written once, outside the loop, so that only the import is timed.
  const std::u16string path = sandbox.Write("ledger.csv", LedgerText(state.range(0)));
  for (auto _ : state) {
    document.NewWorkbook(1);
    if (!document.book().ImportTextFile(path, u',')) state.SkipWithError("the import failed");
  }
  // An item is a cell: 60000 rows count as 600000 items in each iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
}
BENCHMARK(OpenText)->Arg(kRows / 4)->Arg(kRows)->Unit(benchmark::kMillisecond);

void NativeRoundTrip(benchmark::State& state) {
  const Sandbox sandbox;
  TestDocument document;
  // The import only provides something to save, and is not timed.
  document.book().ImportTextFile(sandbox.Write("ledger.csv", LedgerText(state.range(0))), u',');
  const std::u16string path = sandbox.Path("ledger.qx");
  for (auto _ : state) {
    const bool saved = document.book().SaveToFile(path);
    // The book is replaced between saving and opening, so that what the next iteration saves can
    // have come only from the file.
    document.NewWorkbook(0);
    if (saved && document.book().OpenNativeFile(path)) continue;
    // The loop has to end here, because after a failed pass there is no ledger left for the next
    // one to save.
    state.SkipWithError("the round trip failed");
    break;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * kColumns);
}
BENCHMARK(NativeRoundTrip)->Arg(kRows / 4)->Arg(kRows)->Unit(benchmark::kMillisecond);

// A sheet of formulas, each typed into its own cell and so with its own code. Filled down, they
// read alike, as copies do; with absolute references, no two are the same.
void OpenFormulas(benchmark::State& state) {
  const Sandbox sandbox;
  TestDocument document;
  // The argument counts formulas, not rows: 240000 of them make 24000 rows of ten.
  const int rows = static_cast<int>(state.range(0)) / kColumns;
  const std::string row_mark = state.range(1) ? "$" : "";
  for (int row = 1; row <= rows; ++row) {
    // The mark fixes the row only. In D5 the formula is =A5*2+Sum(A5:C5)-If(B5>1,"x"&C5,2), and
    // with the mark every 5 inside it becomes $5. The text then differs from row to row even when
    // it is seen from its own cell.
    const std::string at = row_mark + std::to_string(row);
    for (int column = 0; column < kColumns; ++column) {
      const std::string cell =
          std::string(1, static_cast<char>('D' + column)) + std::to_string(row);
      document.Put(cell, "=A" + at + "*" + std::to_string(column + 2) + "+Sum(A" + at + ":C" + at +
                             ")-If(B" + at + ">1,\"x\"&C" + at + ",2)");
    }
  }
  const std::u16string path = sandbox.Path("formulas.qx");
  if (!document.book().SaveToFile(path)) state.SkipWithError("the save failed");
  for (auto _ : state) {
    document.NewWorkbook(0);
    if (document.book().OpenNativeFile(path)) continue;
    state.SkipWithError("the open failed");
    break;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(OpenFormulas)
    ->ArgNames({"formulas", "absolute"})
    ->Args({240000, 0})
    ->Args({240000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qalt
