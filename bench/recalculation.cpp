#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "functions/worksheet_functions.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

constexpr int kRows = 60000;

// Fills a column from the given row on with copies of the formula in the row above it.
void CopyDown(CellPosition source, int last_row) {
  for (int row = source.row + 1; row <= last_row; ++row) {
    ActiveSheet().SetCell({row, source.column}, ActiveSheet().GetCell(source).value, 0);
  }
}

// Recalculates a column of values, another one and one of copies of the formula that uses them.
void RecalculateCopies(benchmark::State& state, TestDocument& document, std::string_view formula) {
  document.PutRows("A1", {{"3", "4", std::string(formula)}});
  for (int column = 0; column < 3; ++column) CopyDown({0, column}, kRows - 1);
  document.Recalculate();
  for (auto _ : state) document.Recalculate();
  state.SetItemsProcessed(state.iterations() * kRows);
}

void SimpleFormulas(benchmark::State& state) {
  TestDocument document;
  RecalculateCopies(state, document, "=A1*B1+$A$1");
}
BENCHMARK(SimpleFormulas)->Unit(benchmark::kMillisecond);

// Each formula calls a defined name, which runs as a subroutine.
void NamedFormulas(benchmark::State& state) {
  TestDocument document;
  document.book().names.Define(u"Factor", u"=$A$1*2");
  RecalculateCopies(state, document, "=A1*Factor+B1");
}
BENCHMARK(NamedFormulas)->Unit(benchmark::kMillisecond);

// Each formula reads the one entered after it. The time covers entering, ordering and freeing.
void ReversedChain(benchmark::State& state) {
  TestDocument document;
  const int length = static_cast<int>(state.range(0));
  for (auto _ : state) {
    document.Put("A1", "=A2+1");
    CopyDown({0, 0}, length - 1);
    document.Recalculate();
    if (document.Value("A1").number() != length) state.SkipWithError("wrong result");
    document.NewWorkbook();
  }
  state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(ReversedChain)->Arg(kRows / 4)->Arg(kRows)->Unit(benchmark::kMillisecond);

// Each formula reads the one below it through Offset, which is known only once it has run.
void ComputedChain(benchmark::State& state) {
  TestDocument document;
  InstallWorksheetFunctions();
  const int length = static_cast<int>(state.range(0));
  document.Put("A1", "=Offset(A1,1,0)+1");
  CopyDown({0, 0}, length - 1);
  document.Recalculate();
  for (auto _ : state) document.Recalculate();
  if (document.Value("A1").number() != length) state.SkipWithError("wrong result");
  state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(ComputedChain)->Arg(kRows / 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qalt
