/*
 * Times how long it takes to write and read an Excel workbook of 60000 rows, and to evaluate
 * formulas that refer to another workbook's file. A model made of one row copied down is written
 * to memory, read back from memory, or saved to a folder from which a formula then reads it. Where
 * the loop begins with a new workbook, making that workbook is part of the time. The benchmarks
 * check what they read, so that a failed read does not pass for a fast one.
 */
#include <benchmark/benchmark.h>

#include "files/excel/xls_format.h"
#include "files/memory_stream.h"
#include "functions/worksheet_functions.h"
#include "support/sandbox.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

constexpr int kRows = 60000;

// Numbers, a text and formulas in every row.
void FillModel(TestDocument& document) {
  InstallWorksheetFunctions();
  // D1 is 3*4+3 = 15, which is above 9, so E1 is 13.5. F1 sums the row to 35.5, as the text in C1
  // adds nothing.
  document.PutRows("A1", {{"3", "4", "text", "=A1*B1+$A$1", "=If(D1>9,D1*0.9,D1)", "=Sum(A1:E1)"}});
  Sheet& sheet = document.sheet();
  for (int row = 1; row < kRows; ++row) {
    for (int column = 0; column < sheet.RowCellCount(0); ++column) {
      sheet.SetCell({row, column}, sheet.GetCell({0, column}).value, 0);
    }
  }
  document.Recalculate();
  // SaveToFile is given only a path, so the kind of file is set on the book beforehand.
  document.book().file_type = FileType::Excel97;
}

void WriteExcel97(benchmark::State& state) {
  TestDocument document;
  FillModel(document);
  for (auto _ : state) {
    // A new stream each time, so that no write finds the bytes of the one before.
    MemoryStream file;
    WriteXlsFile(document.book(), {file});
  }
}
BENCHMARK(WriteExcel97)->Unit(benchmark::kMillisecond);

void ReadExcel97(benchmark::State& state) {
  TestDocument document;
  FillModel(document);
  MemoryStream file;
  WriteXlsFile(document.book(), {file});
  for (auto _ : state) {
    document.NewWorkbook(0);
    ImportContext context{.stream = &file};
    if (!ReadXlsFile(document.book(), context)) state.SkipWithError("not read");
  }
}
BENCHMARK(ReadExcel97)->Unit(benchmark::kMillisecond);

// The time covers reading the other file.
void SumColumnOfOtherWorkbook(benchmark::State& state) {
  const Sandbox sandbox;
  TestDocument document;
  FillModel(document);
  document.book().SaveToFile(sandbox.Path("other.xls"));
  for (auto _ : state) {
    document.NewWorkbook();
    // The formula names other.xls without a folder, so this workbook is given a place beside it.
    // NewWorkbook comes first, since the name belongs to the book that it makes.
    document.book().file_name = sandbox.Path("own.qx");
    const OwnedValue sum = document.Evaluate("=Sum([other.xls]Sheet1!A1:A65536)");
    // Column A holds 3 in each of the 60000 rows, which makes 180000. The empty rows below add
    // nothing.
    if (sum->number() != 3 * kRows) state.SkipWithError("wrong result");
  }
}
BENCHMARK(SumColumnOfOtherWorkbook)->Unit(benchmark::kMillisecond);

// The other file is read once; the walk passes over the positions that hold nothing.
void SumSheetOfOtherWorkbook(benchmark::State& state) {
  const Sandbox sandbox;
  TestDocument document;
  FillModel(document);
  document.book().SaveToFile(sandbox.Path("other.xls"));
  document.NewWorkbook();
  document.book().file_name = sandbox.Path("own.qx");
  for (auto _ : state) {
    const OwnedValue sum = document.Evaluate("=Sum([other.xls]Sheet1!A1:IV65536)");
    if (!sum->IsNumber()) state.SkipWithError("wrong result");
  }
}
BENCHMARK(SumSheetOfOtherWorkbook)->Unit(benchmark::kMillisecond);

// A file that cannot be read gives !!NA everywhere, which one visit counts for every position.
void CountSheetOfMissingWorkbook(benchmark::State& state) {
  TestDocument document;
  for (auto _ : state) {
    const OwnedValue count = document.Evaluate("=CountA([gone.qx]Sheet1!A1:IV65536)");
    // The range has 65536 rows of 256 columns, and CountA counts error values too, so the result
    // is 16777216.
    if (count->number() != double{kRowCount} * kColumnCount) state.SkipWithError("wrong result");
  }
}
BENCHMARK(CountSheetOfMissingWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qalt
