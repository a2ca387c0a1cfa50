// Seeded runs of random commands. Every undoable command belongs in kCommands.
#include <random>

#include "commands/data/goal_seek_step.h"
#include "commands/edit/fill_steps.h"
#include "commands/edit/line_steps.h"
#include "commands/edit/paste_steps.h"
#include "commands/edit/range_steps.h"
#include "commands/format/format_cells_state.h"
#include "commands/outline/outline_steps.h"
#include "commands/search/search_pass.h"
#include "engine/compile/compiler.h"
#include "engine/edit/cell_entry.h"
#include "files/clipboard_text.h"
#include "model/foundation/scoped_value.h"
#include "model/foundation/text.h"
#include "model/operations/custom_lists.h"
#include "model/operations/stored_cells.h"
#include "model/recalc_list.h"
#include "support/edit_test.h"

namespace qalt {
namespace {

// Makes the choices that a user would make, mostly in one corner, where the edits meet.
class RandomUser {
 public:
  // The history is held by reference, so a copy of a user pushes to the same one. The generator
  // and clipboard are copied, and the copy goes on to make the same choices.
  RandomUser(UndoHistory& history, unsigned seed) : history(history), random_(seed) {}

  // Gives 0 to bound - 1, so the bound must be at least 1. The remainder is used because
  // std::uniform_int_distribution may give other numbers with another standard library.
  int Below(int bound) { return static_cast<int>(random_() % bound); }
  bool OneIn(int odds) { return Below(odds) == 0; }
  bool Flag() { return OneIn(2); }
  Axis AnyAxis() { return Flag() ? Axis::Rows : Axis::Columns; }
  FillDirection AnyDirection() { return FillDirection{Below(2)}; }

  CellPosition AnyCell() { return {Below(kCorner), Below(kCorner)}; }

  void SelectSomething() {
    // Only the first two sheets are ever activated.
    if (OneIn(8)) Ui().ActivateSheet(Below(2));
    CellRange range =
        OneIn(4) ? CellRange::Of(AnyCell()) : CellRange::Between(AnyCell(), AnyCell());
    if (OneIn(8)) {
      const Axis axis = AnyAxis();
      range = CellRange::WholeLines(axis, range.First(axis), range.Last(axis));
    } else if (OneIn(16)) {
      // Moves the range to the last rows, the last columns, both or neither. A range within the
      // first seven rows lands within the last seven, so it never leaves the sheet.
      range = range.Shifted(Flag() ? kRowCount - kCorner : 0, Flag() ? kColumnCount - kCorner : 0);
    } else if (OneIn(32)) {
      range = CellRange::WholeSheet();
    }
    // A range that cuts through a merged area is widened, so the commands start from whole areas.
    Ui().SelectRange(ActiveSheet().merged_areas.GrowToCover(range));
  }

  // Formulas tell where their references point without reading the cells. Random moves would make
  // circles of any others, and what a circle gives depends on how often it was evaluated.
  std::u16string AnyEntry() {
    const auto cell = [&] {
      return CellToText(AnyCell(), Flag() ? Addressing::Relative : Addressing::Absolute);
    };
    // Seven draws for six branches: 5 and 6 both reach the default, so small numbers come up twice
    // as often as each other kind.
    switch (Below(7)) {
      case 0: return u"a text that needs several lines";
      case 1: return Flag() ? u"Jan" : u"1/31/2024";
      case 2: return u"=Row(" + cell() + u")*100+Column(" + cell() + u")";
      case 3: return u"=Rows(" + cell() + u":" + cell() + u")&\" rows\"";
      case 4: return u"=Row(Sheet" + IntToText(1 + Below(2)) + u"!" + cell() + u")";
      default: return IntToText(Below(5));
    }
  }

  UndoHistory& history;
  CopiedCells clipboard;
  // What paste text uses until a small selection has been copied: two lines, with a tab in the
  // first and "=(", which is no complete formula.
  std::u16string clipboard_text = u"1\t=(\r\ntwo\r\n";

 private:
  // Seven by seven gives 49 cells, few enough for edits to overlap often and for Copy to render
  // the whole corner as text.
  static constexpr int kCorner = 7;
  std::mt19937 random_;
};

const CellRange& Selected() { return ActiveSheet().selection.range; }
// Filling whole columns would only make the run slow.
bool IsSelectionSmall() { return !Selected().IsWholeColumns(); }

void Store(RandomUser& user, CellPosition at, std::u16string_view text) {
  const auto input = CellValue::ParseInput(text, ActiveSheet().OriginOf(at));
  // This has to come before the assertion. Running out of memory while parsing is expected in the
  // memory test and must not count as a failed parse.
  if (ErrorStatus::IsOutOfMemory()) return;
  // A failed assertion leaves only this function, so the tests look at HasFailure or at the
  // document afterwards.
  ASSERT_TRUE(input);
  StoreCellWithUndo(user.history, at, *input->value, ActiveSheet().EffectiveStyleIndex(at),
                    u"Typing");
}

void Type(RandomUser& user) { Store(user, ActiveSheet().selection.active_cell, user.AnyEntry()); }

void Replace(RandomUser& user) {
  // Replacing in formulas changes numbers and references alike: "=Row(Sheet1!A1)" becomes
  // "=Row(Sheet2!A2)", which still compiles.
  const SearchOptions options{.text = u"1", .replacement = u"2", .look_in = LookIn::Formulas};
  const std::optional<CellPosition> match =
      SearchPass(options, CellRange::WholeSheet(), user.AnyCell()).FindNextMatch();
  if (!match) return;
  Ui().SelectRange(CellRange::Of(*match));
  const std::u16string text = Wide(TestDocument::Source(Narrow(CellToText(*match))));
  if (const auto replaced = ReplaceInText(text, options, Occurrences::All))
    Store(user, *match, *replaced);
}

// A goal seek that fails is a step all the same, and fails again when it is redone.
void ForgetFailedSearch() {
  // Clear empties the status, so any other error is set again for the caller. The memory test
  // relies on this to notice that memory ran out.
  if (const Error error = ErrorStatus::Clear(); error != Error::IterationLimit)
    ErrorStatus::Set(error);
}

// Only the changing cell itself can reach the target.
void GoalSeek(RandomUser& user) {
  const CellPosition changing = user.AnyCell();
  GoalSeekWithUndo(user.history, {changing, user.Flag() ? changing : user.AnyCell(), 2.5});
  ForgetFailedSearch();
}

void FormatCells(RandomUser& user) {
  FormatCellsState state = FormatCellsState::Of(ActiveSheet().GetSelectionFormat());
  // Each field changes with odds of one in four. The others keep what the selection has, so mixed
  // values often go through the edit as well.
  for (int* choice : {&state.number_format, &state.horizontal, &state.vertical, &state.color,
                      &state.back_color}) {
    if (user.OneIn(4)) *choice = user.Below(3);
  }
  for (TriState* box : {&state.wrap, &state.italic, &state.border(Edge::Top), &state.locked}) {
    if (user.OneIn(4)) *box = ToTriState(user.Flag());
  }
  // Sizes 8, 14 or 20.
  if (user.Flag()) state.size = 8 + user.Below(3) * 6;
  state.outline = user.OneIn(3);
  FormatCellsWithUndo(user.history, state);
}

void Merge(RandomUser& user) {
  FormatCellsState state = FormatCellsState::Of(ActiveSheet().GetSelectionFormat());
  // Turns the merge on for at most nine cells that are not merged yet, and off in every other
  // case. Selecting a merged area again therefore splits it, and a large selection never becomes
  // one merged area.
  state.merge = ToTriState(Selected().CellCount() <= 9 && state.merge != TriState::On);
  FormatCellsWithUndo(user.history, state);
}

void Validate(RandomUser& user) {
  // With only three messages, rules that are equal and rules that differ both meet often on
  // overlapping ranges.
  ValidationRule rule{.input_message = IntToText(user.Below(3))};
  if (user.Flag()) rule.formula1 = CompileToCode(u"\"text\"&$A$1", {});
  if (user.Flag()) rule.items.AddCopy(u"item");
  ActiveSheet().validations.ApplyWithUndo(user.history, Selected(), rule, false);
}

void Sort(RandomUser& user) {
  // A selection with a merged area inside is left unsorted, and the command then counts as one
  // that changed nothing.
  if (ActiveSheet().merged_areas.FindWithin(Selected())) return;
  SortSettings settings{.header = user.Flag(), .reordered = user.AnyAxis()};
  // The key is a line of the other axis: when rows are reordered it is a column. It is drawn from
  // the first five lines at most and never beyond the selection, so a selection one column wide
  // always gives key 0.
  settings.keys[0] = {user.Below(std::min(Selected().Count(Across(settings.reordered)), 5)),
                      user.Flag()};
  SortWithUndo(user.history, settings);
}

void Copy(RandomUser& user, bool is_cut) {
  const std::optional<CopiedCells> copied = CopySelection(is_cut);
  if (ErrorStatus::IsOutOfMemory()) return;
  // Taking the value throws if the copy gave nothing for a reason other than memory, so such a
  // failure cannot pass unnoticed.
  user.clipboard = copied.value();
  // Larger selections, such as whole columns, keep the earlier text, as rendering them would take
  // long.
  if (Selected().CellCount() < 50) {
    user.clipboard_text = RenderClipboardText(ActiveSheet(), Selected());
  }
  // The cells are on the clipboard before they are cleared. Only the clearing is an undo step, so
  // undoing a cut leaves the clipboard filled.
  if (is_cut) ClearWithUndo(user.history, ClearWhat::All, StringId::UndoCut);
}

void Paste(RandomUser& user, PasteOptions options) {
  // Nothing has been copied yet, so the command does nothing.
  if (user.clipboard.data.empty()) return;
  // Pastes at a single cell half of the time, and always when whole columns are selected.
  // Otherwise the selection keeps its own size, which may differ from that of the copied cells.
  if (!IsSelectionSmall() || user.Flag()) Ui().SelectRange(CellRange::Of(Selected().first()));
  // The options belong to the workbook, so they are set for this paste only and put back when the
  // function returns.
  const ScopedValue chosen(CurrentWorkbook().paste_options, options);
  PasteCellsWithUndo(user.history, user.clipboard.data, user.clipboard);
}

// The weight is a command's share of the draws. Adding, moving or reweighting an entry changes
// what each seed plays, so a failure seen earlier may then need another seed.
struct Command {
  const char* name;
  int weight;
  void (*run)(RandomUser& user);  // Pushes at most one step. It may fail, changing nothing.
};

// clang-format off
const Command kCommands[] = {
    {"type", 14, Type},
    {"replace", 1, Replace},
    {"goal seek", 1, GoalSeek},
    {"format", 3, FormatCells},
    {"merge", 2, Merge},
    {"validate", 2, Validate},
    {"sort", 2, Sort},
    {"bold", 1, [](RandomUser& u) { ToggleBoldWithUndo(u.history); }},
    {"align", 1, [](RandomUser& u) { ToggleAlignmentWithUndo(u.history, HorizontalAlign{1 + u.Below(3)}); }},
    {"clear", 2, [](RandomUser& u) { ClearWithUndo(u.history, ClearWhat{u.Below(4)}); }},
    {"insert", 3, [](RandomUser& u) { InsertCellsWithUndo(u.history, u.AnyAxis()); }},
    {"delete", 2, [](RandomUser& u) { DeleteCellsWithUndo(u.history, u.AnyAxis()); }},
    {"row height", 1, [](RandomUser& u) { SetRowHeightWithUndo(u.history, 255 + 45 * u.Below(3)); }},
    {"hide rows", 1, [](RandomUser& u) { SetRowHiddenWithUndo(u.history, u.Flag()); }},
    {"fit rows", 1, [](RandomUser& u) { AutoFitRowsWithUndo(u.history); }},
    {"width", 1, [](RandomUser& u) { SetColumnWidthWithUndo(u.history, 2300 + 500 * u.Below(3)); }},
    {"hide columns", 1, [](RandomUser& u) { SetColumnHiddenWithUndo(u.history, u.Flag()); }},
    {"fit columns", 1, [](RandomUser& u) { AutoFitColumnsWithUndo(u.history); }},
    {"fill", 3, [](RandomUser& u) {
       if (IsSelectionSmall()) FillWithUndo(u.history, u.AnyDirection(), ContinueLists{u.Below(2)});
     }},
    {"series", 1, [](RandomUser& u) {
       FillSeriesWithUndo(u.history, {u.AnyDirection(), SeriesType{u.Below(3)}, DateUnit{u.Below(4)},
                                      2, IsSelectionSmall() ? 50000 : -1});
     }},
    {"group", 2, [](RandomUser& u) {
       // With whole columns selected the rows would be all those of the sheet, so only columns are
       // grouped.
       const Axis axis = IsSelectionSmall() ? u.AnyAxis() : Axis::Columns;
       GroupWithUndo(u.history, u.OneIn(3) ? Grouping::Ungroup : Grouping::Group, {&axis, 1});
     }},
    {"detail", 1, [](RandomUser& u) { ShowDetailWithUndo(u.history, u.Flag()); }},
    {"clear outline", 1, [](RandomUser& u) { ClearOutlineWithUndo(u.history); }},
    {"auto outline", 1, [](RandomUser& u) {
       if (IsSelectionSmall()) AutoOutlineWithUndo(u.history, Selected());
     }},
    {"copy", 2, [](RandomUser& u) { Copy(u, false); }},
    {"cut", 2, [](RandomUser& u) { Copy(u, true); }},
    {"paste", 4, [](RandomUser& u) { Paste(u, {}); }},
    {"paste special", 2, [](RandomUser& u) {
       Paste(u, {u.Flag(), u.Flag(), u.Flag(), u.Flag(), u.Flag()});
     }},
    {"paste text", 1, [](RandomUser& u) {
       if (IsSelectionSmall()) PasteTextWithUndo(u.history, u.clipboard_text);
     }},
};
// clang-format on

const Command& AnyCommand(RandomUser& user) {
  int total = 0;
  for (const Command& command : kCommands) total += command.weight;
  const Command* command = kCommands;
  // Takes weights off the draw until it falls below zero. With weights 14 and 1 in front, draws 0
  // to 13 give the first command and 14 gives the second. The draw is less than the total, so the
  // pointer stays inside the table.
  for (int draw = user.Below(total); (draw -= command->weight) >= 0;) ++command;
  return *command;
}

class RandomEditsTest : public EditTest, public testing::WithParamInterface<unsigned> {
 protected:
  // The third sheet is never selected, so its formulas can read the others without a circle.
  static void PutWatchers(RandomUser& user) {
    const auto cell = [&] { return Narrow(CellToText(user.AnyCell())); };
    for (const std::string column : {"A", "B", "C", "D", "E", "F"}) {
      // Row 1 reads row 2 of its own sheet before that formula has been put, so the results depend
      // on Recalculate finding the right order.
      Put("Sheet3!" + column + "1", "=" + column + "2&Sheet2!" + cell());
      Put("Sheet3!" + column + "2", "=Sum(Sheet1!" + cell() + ":" + cell() + ")");
    }
    Recalculate();
  }

  // Evaluates every formula from nothing, and expects the results that it had.
  static void ExpectFreshResults(const std::string& document) {
    // Counts the stored formulas up and the listed ones down. Anything but zero means that an edit
    // left a formula out of the recalculation list, or left one in it that no sheet holds any
    // more.
    int unlisted = 0;
    for (const auto& stored : book().sheets) {
      ForEachStoredCell(*stored, CellRange::WholeSheet(),
                        [&](CellPosition, Cell& cell) { unlisted += cell.value.IsFormula(); });
    }
    for (FormulaCell* formula = CurrentRecalcList().First(); formula; formula = formula->next) {
      // Without this an outdated result could survive the recalculation and go unnoticed.
      formula->cached.Clear();
      --unlisted;
    }
    EXPECT_EQ(unlisted, 0);
    CurrentRecalcList().MarkDirty();
    Recalculate();
    // The document was taken right after the edit, so a difference means that the edit failed to
    // recalculate some cell that depends on it.
    EXPECT_EQ(DocumentSnapshot(), document);
  }
};

TEST_P(RandomEditsTest, UndoAndRedoGiveBackEachDocument) {
  constexpr int kRounds = 12;
  RandomUser user(history, GetParam());
  LoadDefaultCustomLists(ui.custom_lists);
  std::string log;

  for (int round = 0; round < kRounds; ++round) {
    // Steps of the round before must go, so that step n of the history leads from documents[n] to
    // documents[n + 1].
    history.Clear();
    PutWatchers(user);
    std::vector<std::string> documents = {DocumentSnapshot()};
    // Stops with one document more than the history has steps. The history is then exactly full,
    // and no step has been pushed out of it.
    while (documents.size() <= UndoHistory::kMaxSteps) {
      user.SelectSomething();
      const Command& command = AnyCommand(user);
      // Logged before the command runs, so the trace of a failure names the command that caused
      // it. The log runs on through all rounds, since each builds on the document that the last
      // one left.
      log += Narrow(sheet().name + u"!" + Selected().ToText()) + " " + command.name + "\n";
      SCOPED_TRACE(log);
      // Reset so that the flag tells whether this command changed anything. The test takes a set
      // flag to mean exactly one new step.
      book().SetModified(false);
      command.run(user);
      const bool failed = ErrorStatus::Clear() != Error::None;
      if (book().modified()) {
        // A command that reports an error must have changed nothing.
        ASSERT_FALSE(failed);
        documents.push_back(DocumentSnapshot());
        ExpectFreshResults(documents.back());
      } else {
        ASSERT_EQ(DocumentSnapshot(), documents.back());
      }
      // Assertions inside the helpers return only from those helpers, so the test has to stop by
      // itself.
      if (HasFailure()) return;
    }

    SCOPED_TRACE(log);
    for (int step = UndoHistory::kMaxSteps - 1; step >= 0; --step) {
      // Selecting something else, perhaps on the other sheet, shows that a step knows its own
      // place and does not rely on the current selection.
      user.SelectSomething();
      history.Undo();
      ASSERT_EQ(DocumentSnapshot(), documents[step]) << "undoing step " << step;
    }
    for (int step = 0; step < UndoHistory::kMaxSteps; ++step) {
      user.SelectSomething();
      history.Redo();
      ForgetFailedSearch();
      ASSERT_EQ(DocumentSnapshot(), documents[step + 1]) << "redoing step " << step;
    }
    // The next round starts from a document that has been undone in part.
    for (int steps = user.Below(3); steps > 0; --steps) history.Undo();
    log += "--\n";
  }
}

// Memory runs out at one allocation of a command after another, and then likewise in its undoing.
TEST_P(RandomEditsTest, ALackOfMemoryLeavesAStepToUndoOrNoHistory) {
  constexpr int kCommandCount = 40;
  // Results are left out, so a recalculation cut short by the lack of memory does not count as a
  // difference.
  const auto document = [] { return DocumentSnapshot({.results = false}); };
  const auto runs_out = [](int successes, const auto& action) {
    // Lets the given number of allocations succeed first. The limit ends with this function, so
    // the snapshots and checks outside have memory again.
    const platform::ScopedAllocationFailure failure(successes);
    action();
    return ErrorStatus::Clear() == Error::OutOfMemory;
  };
  // Long edits repeat themselves.
  const auto next = [](int successes) { return successes + 1 + successes / 32; };
  RandomUser user(history, GetParam());
  LoadDefaultCustomLists(ui.custom_lists);
  PutWatchers(user);

  for (int count = 0; count < kCommandCount; ++count) {
    user.SelectSomething();
    // A command may move the selection or change the sheet, so both are kept and put back before
    // each try.
    const Selection selection = sheet().selection;
    const int sheet_index = sheet().index;
    const Command& command = AnyCommand(user);
    SCOPED_TRACE(Narrow(Selected().ToText()) + " " + command.name);

    std::string before = document();
    // Every count from 0 to 32 is tried, after which the gaps widen: 32 is followed by 34 and 64
    // by 67. The loop ends with the first try that does not run out, which leaves the command
    // done.
    for (int successes = 0;; successes = next(successes)) {
      // A fresh copy repeats the same draws, so each try runs the same edit, and a failed copy or
      // cut cannot spoil the clipboard of the next try.
      RandomUser same_user = user;
      ui.ActivateSheet(sheet_index);
      sheet().selection = selection;
      history.Clear();
      book().SetModified(false);
      if (!runs_out(successes, [&] { command.run(same_user); })) {
        user.clipboard = same_user.clipboard;
        break;
      }
      // If the edit went through in part and the history was given up, there is nothing to undo,
      // and the document as it now stands is the one to compare with. In every other case Undo
      // must bring back the earlier one.
      if (book().modified() && !history.CanUndo()) before = document();
      history.Undo();
      ASSERT_EQ(document(), before) << "after " << successes;
    }

    // The command changed nothing or gave up its history, so there is no undoing to test.
    if (!history.CanUndo()) continue;
    const std::string after = document();
    // Undo is tried again with more memory each time. A failed try must leave a step that can
    // still be undone, or no history, in which case the next Undo has nothing to do and the loop
    // ends.
    for (int successes = 0; runs_out(successes, [&] { history.Undo(); });) {
      successes = next(successes);
    }
    // The history was lost on the way, so neither document can be expected.
    if (!history.CanRedo()) continue;
    ASSERT_EQ(document(), before);
    history.Redo();
    ForgetFailedSearch();
    // Redo has all the memory it needs here, and must lead to the document that the command itself
    // produced.
    ASSERT_EQ(document(), after);
  }
}

// Runs both tests with each seed from 0 to 19, as the end of the range is left out.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditsTest, testing::Range(0U, 20U));

}  // namespace
}  // namespace qalt
