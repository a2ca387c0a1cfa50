// Each edit is timed by itself, and so is its undo.
#include <functional>
#include <random>

#include <benchmark/benchmark.h>

#include "commands/edit/fill_steps.h"
#include "commands/edit/paste_steps.h"
#include "commands/edit/range_steps.h"
#include "commands/format/format_cells_state.h"
#include "support/workbook_test.h"

namespace qalt {
namespace {

constexpr int kRows = 60000;
// Rows 0 to 59999 of columns 0 to 9, which are A to J, just what FillTable fills when it is given
// kRows.
constexpr CellRange kTable{0, 0, kRows - 1, 9};

// Ten columns: five of numbers, one of texts and four of formulas.
void FillTable(int rows) {
  TestDocument::PutRows("G1", {{"=A1+B1", "=C1*$D$1", "=G1-H1", "=I1/2"}});
  Sheet& sheet = ActiveSheet();
  // The fixed seed gives every benchmark the same table, so that their times can be compared.
  std::mt19937 random(1);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < 5; ++column) {
      sheet.SetCell({row, column}, CellValue::Number(static_cast<int>(random() % 1000000)), 0);
    }
    sheet.SetCell({row, 5}, OwnedValue::Text(Wide("Item " + std::to_string(random()))), 0);
    for (int column = 6; column < 10; ++column) {
      sheet.SetCell({row, column}, sheet.GetCell({0, column}).value, 0);
    }
  }
  TestDocument::Recalculate();
}

// The edit is a plain function pointer, which can carry no data of its own. That is why sort keys
// and paste columns are template arguments.
struct Edit {
  const char* name;
  int rows;
  CellRange selection;
  void (*run)(UndoHistory& history);
};

template <int kKey>
void SortBy(UndoHistory& history) {
  SortWithUndo(history, {.keys = {{{kKey}}}});
}

// The copy has to come before SelectRange, which moves the selection that is copied. With column
// 10 the table lands beside itself, from K on; with column 0 a copy of the whole sheet lands on
// its own place.
template <int kTargetColumn>
void CopyAndPaste(UndoHistory& history) {
  const CopiedCells copied = CopySelection(false).value();
  Ui().SelectRange(CellRange::Of({0, kTargetColumn}));
  PasteCellsWithUndo(history, copied.data, copied);
}

void InsertRow(UndoHistory& history) { InsertCellsWithUndo(history, Axis::Rows); }
void FillDown(UndoHistory& history) {
  FillWithUndo(history, FillDirection::Down, ContinueLists::No);
}
void ClearAll(UndoHistory& history) { ClearWithUndo(history, ClearWhat::All); }

// Starts from the format that the selection has, and changes three settings of it.
void FormatCells(UndoHistory& history) {
  FormatCellsState state = FormatCellsState::Of(ActiveSheet().GetSelectionFormat());
  state.size = 14;
  state.back_color = 4;
  state.outline = true;
  FormatCellsWithUndo(history, state);
}

// With the whole sheet selected, few filled rows keep the time about the size of the selection and
// not about the data.
constexpr int kFewRows = 20;
constexpr CellRange kAll = CellRange::WholeSheet();

constexpr Edit kEdits[] = {
    {"SortByNumber", kRows, kTable, SortBy<0>},
    {"SortByText", kRows, kTable, SortBy<5>},
    {"SortByFormula", kRows, kTable, SortBy<6>},
    {"InsertRow", kRows, {}, InsertRow},
    {"FillDown", kRows, kTable, FillDown},
    {"CopyAndPaste", kRows, kTable, CopyAndPaste<10>},
    {"SelectAll/Bold", kFewRows, kAll, ToggleBoldWithUndo},
    {"SelectAll/FormatCells", kFewRows, kAll, FormatCells},
    {"SelectAll/CopyAndPaste", kFewRows, kAll, CopyAndPaste<0>},
    {"SelectAll/Clear", kFewRows, kAll, ClearAll},
    {"SelectAll/Sort", kFewRows, kAll, SortBy<0>},
};

// The table is filled once for each benchmark. Every edit is undone before the next iteration,
// which therefore finds the table as it was, whichever half is timed.
void Measure(benchmark::State& state, const Edit& edit, bool measures_undo) {
  TestDocument document;
  InstallEditPrimitives();
  FillTable(edit.rows);
  // Stops the clock around the half that is not measured. For "Edit/InsertRow/Undo" the inserting
  // runs with the clock stopped and the undo with it running.
  const auto run = [&](bool is_timed, const std::function<void()>& action) {
    if (!is_timed) state.PauseTiming();
    action();
    if (!is_timed) state.ResumeTiming();
  };
  for (auto _ : state) {
    Ui().SelectRange(edit.selection);
    run(!measures_undo, [&] { edit.run(document.history); });
    if (!document.history.CanUndo()) state.SkipWithError("the edit failed");
    run(measures_undo, [&] { document.history.Undo(); });
  }
}

const bool kRegistered = [] {
  for (const Edit& edit : kEdits) {
    for (const bool undo : {false, true}) {
      const std::string name = std::string("Edit/") + edit.name + (undo ? "/Undo" : "");
      benchmark::RegisterBenchmark(name.c_str(), Measure, edit, undo)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(3);
    }
  }
  return true;
}();

}  // namespace
}  // namespace qalt
