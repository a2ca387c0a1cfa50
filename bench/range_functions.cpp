// How many cells a second the functions over ranges read.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/compile/compiler.h"
#include "engine/interpreter.h"
#include "functions/worksheet_functions.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

enum class Filling { Numbers, Texts };

// Fills the range with distinct values and evaluates the formula, which reads all of them.
void OverRange(benchmark::State& state, const char* range, Filling filling, const char* formula) {
  TestDocument document;
  InstallWorksheetFunctions();
  const CellRange area = Area(range);
  // Counts along each row and then down. In a range 100 columns wide, A1 holds 0, B1 holds 1 and
  // A2 holds 100.
  int serial = 0;
  for (int row = area.first_row; row <= area.last_row; ++row) {
    for (int column = area.first_column; column <= area.last_column; ++column, ++serial) {
      const OwnedValue value = filling == Filling::Numbers
                                   ? CellValue::Number(serial)
                                   : OwnedValue::Text(Wide("item " + std::to_string(serial)));
      ActiveSheet().SetCell({row, column}, value, 0);
    }
  }

  // The formula is compiled as if it stood in IV1, outside all the filled ranges, so that it does
  // not read its own cell.
  const OwnedValue compiled =
      CompileFormula(Wide(formula), ActiveSheet().OriginOf(At("IV1"))).value();
  for (auto _ : state) CurrentInterpreter().EvaluateCells(compiled->formula());
  // A lookup that finds nothing gives an error value, so this also tells whether the sought value
  // was there.
  if (compiled->Result().IsError()) state.SkipWithError("the result is an error value");
  // Counts the filled cells and not those that the formula names: SumTall reads A1:A65536 but
  // counts 20000.
  state.SetItemsProcessed(state.iterations() * area.CellCount());
}

// CV is the 100th column, so the wide range has 200000 cells, against 20000 in the tall one.
constexpr const char* kWide = "A1:CV2000";
constexpr const char* kTall = "A1:A20000";

BENCHMARK_CAPTURE(OverRange, SumWide, kWide, Filling::Numbers, "=Sum(A1:CV2000)");
BENCHMARK_CAPTURE(OverRange, SumTall, kTall, Filling::Numbers, "=Sum(A1:A65536)");
BENCHMARK_CAPTURE(OverRange, Average, kWide, Filling::Numbers, "=Average(A1:CV2000)");
BENCHMARK_CAPTURE(OverRange, Sumproduct, kTall, Filling::Numbers,
                  "=Sumproduct(A1:A20000,A1:A20000)");
// 1e9 is above all the values, so the nearest match is the last filled cell, which holds 19999.
BENCHMARK_CAPTURE(OverRange, VLookupNearest, kTall, Filling::Numbers, "=VLookup(1e9,A1:A65536,1)");
// 19999 stands in the last filled row, so a search from the top has to pass all the others.
BENCHMARK_CAPTURE(OverRange, VLookupExact, kTall, Filling::Numbers,
                  "=VLookup(19999,A1:A65536,1,false)");
// The cells hold "item 19999" with a small i, so the lookup succeeds only if case is ignored.
BENCHMARK_CAPTURE(OverRange, VLookupText, kTall, Filling::Texts,
                  R"(=VLookup("Item 19999",A1:A65536,1,false))");
BENCHMARK_CAPTURE(OverRange, SumifNumber, kTall, Filling::Numbers, R"(=Sumif(A1:A65536,">10000"))");
// A single cell matches, A8. Column B is empty, so the time goes into comparing texts and not into
// adding.
BENCHMARK_CAPTURE(OverRange, SumifText, kTall, Filling::Texts, R"(=Sumif(A1:A65536,"Item 7",B1))");

}  // namespace
}  // namespace qalt
