// What the fuzzer feeds its inputs to, and the inputs that it starts from.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/workbook_test.h"

namespace qalt::fuzz {

using Seeds = std::vector<std::string>;

struct Target {
  std::string_view name;
  // A finding is a failed expectation, or whatever the sanitizers see.
  void (*run)(TestDocument& document, std::string_view input);
  Seeds (*make_seeds)(TestDocument& document);
};

std::span<const Target> Targets();

// Those that run the code of a file, and read what a workbook reaches beyond itself.
extern const Target kWorkbookCode;
extern const Target kOtherWorkbook;
extern const Target kCompoundFile;

// The current workbook as a file of that type; for Excel, the stream inside the file.
std::string Saved(FileType type);

// Fills the new workbook with something of everything.
void MakeSample(TestDocument& document);

Seeds FileSeeds(TestDocument& document, std::initializer_list<FileType> types);
Seeds TextSeeds(TestDocument& document);
Seeds ClipboardSeeds(TestDocument& document);
Seeds FormulaSeeds(TestDocument& document);

}  // namespace qalt::fuzz
