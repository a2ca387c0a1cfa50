// How fast tasks run, with the look-out for the user's break.
#include <benchmark/benchmark.h>

#include "support/app_test.h"
#include "tasks/execute_task.h"

namespace qalt {
namespace {

// The source repeats something `count` times.
void TimeTask(benchmark::State& state, const char16_t* source, int64_t count) {
  const TestProgram program;
  const TaskRecord task{.name = u"Timed", .source = source};
  for (auto _ : state) ExecuteTask(task);
  if (ErrorStatus::IsPending()) state.SkipWithError("The task did not run");
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK_CAPTURE(TimeTask, CountingLoop, u"total = 0 for i = 1 to 10000000 total = total + 1 end",
                  10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TimeTask, WhileLoop, u"total = 0 while total < 10000000 do total = total + 1 end",
                  10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TimeTask, Set,
                  u"Sel(A1:A10000) Clear() for i = 1 to 10000 Set(CellRef(1, i), i) end", 10'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qalt
