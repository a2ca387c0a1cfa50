// How long one call of each distribution function and inverse takes. None should need 50 us.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/compile/compiler.h"
#include "engine/interpreter.h"
#include "functions/worksheet_functions.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

// Each entry lacks the equals sign, so that it can serve both as the label and, with the sign put
// before it, as the formula. Its index is the benchmark's argument, so a new entry needs no other
// change.
constexpr const char* kCalls[] = {
    "Betadist(0.4,8,10)",
    "Betadist(0.4,800,1200)",
    "Betainv(0.05,8,10)",
    "Betainv(0.05,800,1200)",
    "Betainv(0.3,0.05,0.5)",
    "Binomdist(25,50,0.4,true)",
    "Binomdist(400,1000,0.4,true)",
    "Chidist(3.84,1)",
    "Chiinv(0.01,1)",
    "Chiinv(0.05,1000)",
    "Confidence(0.05,2.5,50)",
    "Critbinom(50,0.1,0.99)",
    "Critbinom(1e6,0.3,0.95)",
    "Expondist(0.2,10,true)",
    "Fdist(1.1,1100,1100)",
    "Finv(0.01,6,40)",
    "Gammadist(10,9,2,true)",
    "Gammainv(0.07,9,2)",
    "Gammaln(85)",
    "Hypgeomdist(10,40,80,300)",
    "Loginv(0.04,3.5,1.2)",
    "Lognormdist(4,3.5,1.2)",
    "Negbinomdist(10,5,0.25)",
    "Normdist(42,40,1.5,true)",
    "Norminv(0.9,-1000,10)",
    "Normsdist(1.96)",
    "Normsinv(0.975)",
    "Poisson(150,150,true)",
    "Tdist(2,10,2)",
    "Tinv(0.05,60)",
    "Tinv(1e-9,10)",
    "Weibull(105,20,100,true)",
};

void Distribution(benchmark::State& state) {
  TestDocument document;
  InstallWorksheetFunctions();
  const std::string call = kCalls[state.range(0)];
  // Compiled once, ahead of the loop, so that the time is that of evaluation alone. The empty
  // second argument gives the formula no particular cell, as the calls hold only constants.
  const OwnedValue compiled = CompileFormula(Wide("=" + call), {}).value();
  for (auto _ : state) CurrentInterpreter().EvaluateCells(compiled->formula());
  // Checked after the loop, so that the check adds nothing to the time.
  if (!compiled->Result().IsNumber()) state.SkipWithError("the result is no number");
  state.SetLabel(call);
}
// DenseRange includes both its ends, hence the last index and not the size.
BENCHMARK(Distribution)->DenseRange(0, std::size(kCalls) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qalt
