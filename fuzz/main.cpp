// qalt_fuzz --target=NAME [--seeds=FOLDER] [libFuzzer's arguments]
// Without a target it prints their names. With a folder it first writes the target's seeds there.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/edit/primitives.h"
#include "functions/worksheet_functions.h"
#include "targets.h"

namespace qalt::fuzz {
namespace {

// Set by Initialize before the first input runs, and dereferenced unchecked by each run. It points
// into the table behind Targets().
const Target* target = nullptr;

// The first match wins, and the result is a view into the argument itself. A missing option and
// one with nothing after the prefix both give an empty view.
std::string_view FindOption(std::span<char*> arguments, std::string_view prefix) {
  for (const std::string_view argument : arguments) {
    if (argument.starts_with(prefix)) return argument.substr(prefix.size());
  }
  return {};
}

void WriteSeeds(const std::string& folder) {
  TestDocument document;
  for (int number = 0; const std::string& seed : target->make_seeds(document)) {
    std::ofstream(folder + "/seed-" + std::to_string(number++), std::ios::binary) << seed;
  }
}

void Initialize(std::span<char*> arguments) {
  const auto found =
      std::ranges::find(Targets(), FindOption(arguments, "--target="), &Target::name);
  // No target given and an unknown name both end here, with exit code 0.
  if (found == Targets().end()) {
    for (const Target& known : Targets()) std::puts(std::string(known.name).c_str());
    std::exit(0);
  }
  target = &*found;

  // Must come before the seeds are written, because making them recalculates formulas.
  InstallWorksheetFunctions();
  InstallEditPrimitives();
  if (const auto folder = FindOption(arguments, "--seeds="); !folder.empty()) {
    WriteSeeds(std::string(folder));
  }
}

}  // namespace
}  // namespace qalt::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qalt::fuzz::Initialize(std::span(*argv, *argc));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    // The inner block destroys the document first, so that an expectation failing in its
    // destructor is still seen below.
    qalt::TestDocument document;
    qalt::fuzz::target->run(document, qalt::AsChars({data, size}));
  }
  // GoogleTest records expectations that fail outside a test in this ad hoc result. Aborting turns
  // them into a crash, which libFuzzer reports with its input.
  if (testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed()) std::abort();
  return 0;
}
