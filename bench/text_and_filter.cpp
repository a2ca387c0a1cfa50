// Reading typed text, showing numbers, and filtering a long table.
#include <benchmark/benchmark.h>

#include "engine/compile/typed_input.h"
#include "engine/text/display_format.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

constexpr int kRows = 60000;

void ParseFields(benchmark::State& state) {
  const TestDocument document;
  constexpr std::u16string_view kFields[] = {u"12345", u"-1234.56", u"3/4/2005", u"North west"};
  // One iteration parses all four fields, a whole number, a negative decimal, a date and a plain
  // text, and so counts as four items.
  for ([[maybe_unused]] auto _ : state) {
    for (const std::u16string_view field : kFields) benchmark::DoNotOptimize(ParseConstant(field));
  }
  state.SetItemsProcessed(state.iterations() * std::ssize(kFields));
}
BENCHMARK(ParseFields);

void ShowNumber(benchmark::State& state, int format) {
  const TestDocument document;
  for ([[maybe_unused]] auto _ : state) {
    benchmark::DoNotOptimize(FormatValueForDisplay(CellValue::Number(1234.567), format));
  }
}
BENCHMARK_CAPTURE(ShowNumber, general, builtin_format::General);
BENCHMARK_CAPTURE(ShowNumber, currency, builtin_format::Currency);

void Filter60000Rows(benchmark::State& state, const FilterCriterion& criterion) {
  const TestDocument document;
  Sheet& sheet = ActiveSheet();
  // Row 0 is left for the heading, so the data ends at row kRows and the filter's range starts one
  // row above it.
  for (int row = 1; row <= kRows; ++row) {
    // 7919 is a prime that does not divide 60000, so the remainders are 0 to 59999, each once, in
    // scattered order. Row 1 gives 7919 / 8 = 989.875. The largest product is about 475 million,
    // which fits an int.
    sheet.SetCell({row, 0}, CellValue::Number(row * 7919 % kRows / 8.0), kNoFormat);
  }
  sheet.auto_filter.SetRange({0, 0, kRows, 0});
  sheet.auto_filter.SetCriterion(0, criterion);
  // From the second iteration on, the filter is applied to rows that it has already hidden or
  // shown.
  for ([[maybe_unused]] auto _ : state) sheet.ApplyAutoFilter();
}
BENCHMARK_CAPTURE(Filter60000Rows, top_half, {.kind = FilterKind::TopOrBottom, .count = kRows / 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filter60000Rows, contains,
                  {.kind = FilterKind::Custom, .first = {FilterOperator::Contains, u"25"}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qalt
