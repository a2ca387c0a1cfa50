// The inputs from which the fuzzer starts, made by the program's own writers.
#include "commands/edit/paste_steps.h"
#include "engine/function_table.h"
#include "files/sample_workbook.h"
#include "targets.h"

namespace qalt::fuzz {
namespace {

// A call of each worksheet function with as many arguments as it needs, of which some are ranges.
Seeds FunctionCalls() {
  constexpr std::string_view kArguments[] = {"A1:D2", "2", "A1:A4", "0.5", "\"b*\""};
  Seeds calls;
  // Stops at the first index that is no worksheet function, so it relies on these being numbered
  // from 0 without a gap.
  for (int index = 0; FunctionIndex(index).IsWorksheetFunction(); ++index) {
    const FunctionIndex function(index);
    if (function == Function::True || function == Function::False) continue;  // Typed as constants.
    const FunctionEntry& entry = GetFunctionEntry(function);
    // A function that needs three arguments gives (2,2,2) and then (A1:D2,2,A1:A4). From the sixth
    // argument on, the list starts again.
    for (const bool with_ranges : {false, true}) {
      std::string call = "=" + Narrow(entry.name) + "(";
      for (int count = 0; count < entry.min_arguments; ++count) {
        if (count > 0) call += ',';
        call += with_ranges ? kArguments[count % std::size(kArguments)] : "2";
      }
      calls.push_back(call + ")");
    }
  }
  return calls;
}

const Seeds kEntries = {
    "=-A1^2%+Sheet2!$B$2/(1-Tax)&\"x\"<>Label",
    "=If(A1>=0,Sum(Sheet1:Sheet3!A1:C9),!!NA)",
    "=[Other.qx]Sheet1!A1+Sum([Other.xls]Sheet1!A1:B2)",
    "=Indirect(\"G\"&1)&Offset(A1,1,1)",
    "=Dsum(A1:D3,1,A1:A2)+Now()",
    "12/31/1999 11:59:59 PM",
    "($1,234.50)",
    "-1.5e-3%",
    "'007",
};

}  // namespace

void MakeSample(TestDocument& document) {
  MakeSampleWorkbook(document);
  document.sheet().outline_depth.rows = document.sheet().RowOutlineDepth();
}

// Each save adds one seed per type: the sample, the sample with the entries in column G, and then
// one workbook for each 16 calls. Two types and 40 calls make 5 saves, hence 10 seeds.
Seeds FileSeeds(TestDocument& document, std::initializer_list<FileType> types) {
  constexpr size_t kCallsPerSeed = 16;
  Seeds seeds;
  const auto save = [&] {
    // Saved() writes the workbook as it stands, so the formulas need their results first.
    document.Recalculate();
    for (const FileType type : types) seeds.push_back(Saved(type));
  };
  MakeSample(document);
  save();
  for (int row = 1; const std::string& entry : kEntries) {
    document.Put("G" + std::to_string(row++), entry);
  }
  save();

  const Seeds calls = FunctionCalls();
  for (size_t first = 0; first < calls.size(); first += kCallsPerSeed) {
    // A new workbook for each batch keeps the seeds small, as the calls before do not pile up.
    document.NewWorkbook(1);
    // The cells that the ranges in the calls refer to: A1:D2 is a row of headers over a row of
    // mixed values, and A4 stays empty.
    document.PutRows("A1", {{"a", "b", "c", "d"}, {"1", "bc", "true", "1/2/2003"}, {"3"}});
    // One row beside the data, so a full batch of 16 fills E2:T2. The last batch may be shorter.
    document.PutRows("E2", {Seeds(calls.begin() + first,
                                  calls.begin() + std::min(first + kCallsPerSeed, calls.size()))});
    save();
  }
  return seeds;
}

Seeds TextSeeds(TestDocument& document) {
  MakeSample(document);
  Seeds seeds = kEntries;
  seeds.push_back(Saved(FileType::CommaText));
  // Starts with the UTF-8 byte order mark, has doubled quotes and a line break inside a quoted
  // field, and mixes both line endings.
  seeds.push_back("\xEF\xBB\xBFname,\"a \"\"b\"\"\r\nc\", ä\r\n1.5,true,1/2/03 4:05\n");
  // A lone E9 byte is not valid UTF-8, and the quote in the second field does not open it.
  seeds.push_back("caf\xE9,x\"y,z\"\n");
  return seeds;
}

Seeds ClipboardSeeds(TestDocument& document) {
  MakeSample(document);
  // The nine entries fill A5:I5, which the range A1:I5 below takes in.
  document.PutRows("A5", {kEntries});
  // An input that starts with a tab is pasted as text.
  Seeds seeds = {"\t1\t=A1+Tax\r\ntwo\t1/2/03\t=(\r\n"};
  for (const char* range : {"A1", "A2:B3", "A1:I5", "A1:IV10", "A1:M65536"}) {
    document.ui.SelectRange(Area(range));
    seeds.emplace_back(AsChars(CopySelection(false).value().data));
  }
  return seeds;
}

Seeds FormulaSeeds(TestDocument& /*document*/) {
  Seeds seeds = FunctionCalls();
  seeds.insert(seeds.end(), kEntries.begin(), kEntries.end());
  seeds.push_back("x = 0 ' a comment\nfor i = 1 to 9 step 2\nx = x + i & A1\nend\nPlain");
  // This loop has no end of its own. The run stops because RunAsTask asks for a break beforehand.
  seeds.push_back(
      "n = A1:B2\nwhile true do if n < 3 then n = Sum(n) elsif n then else n = 1 end end");
  return seeds;
}

}  // namespace qalt::fuzz
