/*
 * Runs Find and Replace: a dialog stores the search options, a SearchPass yields the matches one
 * by one, and a small box over the sheet asks what to do at each. The options live in one
 * remembered object that both dialogs share. The range is taken before the first match is shown,
 * because showing a match moves the active cell. Errors travel through ErrorStatus, which also
 * tells the replacing loops when to stop.
 */
#include "commands/search/search_commands.h"

#include "app/active_cell.h"
#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/search/search_pass.h"
#include "engine/undo_history.h"
#include "resources/dialogs/search.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// What Find and Replace have in common. Whichever key ends one, its options are kept.
template <typename Control>
class SearchDialogProc : public DialogProc {
 public:
  using DialogProc::DialogProc;

 protected:
  void Load() override {
    SetText(Control::Text, options_.text);
    SelectAll(Control::Text);
    FillChoices(Control::Order, StringId::SearchByRows, StringId::SearchByColumns, options_.order);
    SetChecked(Control::EntireCells, options_.entire_cells);
    SetChecked(Control::CaseSensitive, options_.case_sensitive);
  }

  // Overrides call this version first and then add their own controls. Finish reaches the
  // override, so the options of the derived dialog are kept too.
  virtual void Store() {
    options_.text = Text(Control::Text);
    options_.order = Chosen<WalkOrder>(Control::Order);
    options_.entire_cells = IsChecked(Control::EntireCells);
    options_.case_sensitive = IsChecked(Control::CaseSensitive);
  }

  // Refers to the remembered object itself, so what Store writes is there for the next dialog and
  // for the search that follows.
  SearchOptions& options_ = App().Remembered<SearchOptions>();

 private:
  void OnOk() override { Finish(DialogCommand::Find); }
  void OnCancel() override { Finish(platform::kCancel); }
  void OnCommand(platform::Id id) override {
    // Other controls report here as well, and they must not close the dialog.
    if (id == DialogCommand::Find || id == DialogCommand::ReplaceAll) Finish(id);
  }

  void Finish(platform::Id result) {
    Store();
    End(result);
  }
};

class FindDialogProc final : public SearchDialogProc<FindControl> {
 public:
  FindDialogProc() : SearchDialogProc(kFindDialog, u"find", MenuBarId::Find) {}

 private:
  void Load() override {
    SearchDialogProc::Load();
    FillChoices(FindControl::LookIn, StringId::LookInValues, StringId::LookInFormulas,
                options_.look_in);
    SetChecked(FindControl::Wildcards, options_.wildcards);
  }
  void Store() override {
    SearchDialogProc::Store();
    options_.look_in = Chosen<LookIn>(FindControl::LookIn);
    options_.wildcards = IsChecked(FindControl::Wildcards);
  }
};

class ReplaceDialogProc final : public SearchDialogProc<ReplaceControl> {
 public:
  ReplaceDialogProc() : SearchDialogProc(kReplaceDialog, u"replace", MenuBarId::Replace) {}

 private:
  void Load() override {
    SearchDialogProc::Load();
    SetText(ReplaceControl::Replacement, options_.replacement);
  }
  void Store() override {
    SearchDialogProc::Store();
    options_.replacement = Text(ReplaceControl::Replacement);
  }
};

// Floats over the sheet, where the user left it last, and ends with the command chosen.
template <const platform::DialogTemplate& kLayout, MenuBarId kBar>
class NextBoxDialogProc final : public DialogProc {
 public:
  NextBoxDialogProc() : DialogProc(kLayout, {}, kBar) {}

 private:
  // Nested in the template, so each of the two boxes has a type of its own and with it a
  // remembered place of its own.
  struct Place {
    std::optional<platform::Point> top_left;
  };

  void Load() override {
    // Nothing is remembered before the box has been closed once, and then it opens where its
    // layout puts it.
    if (place_.top_left) MoveTo(*place_.top_left);
  }
  void OnCancel() override { OnCommand(platform::kCancel); }
  void OnCommand(platform::Id id) override {
    // Has to be read before the box ends. Cancel comes through here too, so it keeps the place
    // like the other commands.
    place_.top_left = {Bounds().left, Bounds().top};
    End(id);
  }

  Place& place_ = App().Remembered<Place>();
};

using FindNextBoxDialogProc = NextBoxDialogProc<kFindNextBox, MenuBarId::Find>;
using ReplaceNextBoxDialogProc = NextBoxDialogProc<kReplaceNextBox, MenuBarId::ReplacePrompt>;

CellRange SearchRange() {
  const CellRange selected = ActiveSheet().selection.range;
  // A merged area counts as the one cell that it looks like.
  return selected == MergedAreaOrCell(selected.first()) ? CellRange::WholeSheet() : selected;
}

void ShowMatch(CellPosition at) { App().MoveActiveCell(at, SelectionKind::Cell, Margin::Yes); }

// False when the replacing must stop, because the cell is locked or its new text is no formula.
bool ReplaceInActiveCell(const SearchOptions& options, Occurrences which) {
  if (WarnIfActiveCellLocked()) return false;
  const std::optional<std::u16string> text = ReplaceInText(ActiveCellText(), options, which);
  // No text means that there is nothing to commit, which is not a failure. Either call can leave
  // an error pending, so the status is tested again after the commit.
  if (text && !ErrorStatus::IsPending()) App().CommitTextToActiveCell(*text);
  return !ErrorStatus::IsPending();
}

void ReplaceTheRest(SearchPass& pass, std::optional<CellPosition> match,
                    const SearchOptions& options) {
  // These three objects last until the function returns, by the early return too, and so span all
  // the replacements.
  const platform::WaitCursor busy;
  const UpdateLock lock;
  const StepBatch steps;
  // Begins with the match handed in, which has not been replaced yet, and does nothing if there is
  // none.
  for (; match; match = pass.FindNextMatch()) {
    ShowMatch(*match);
    if (!ReplaceInActiveCell(options, Occurrences::All)) return;
  }
}

void ReplaceCommand() {
  const CellRange range = SearchRange();
  // The options are shared, so Find will also open with formulas chosen next time.
  App().Remembered<SearchOptions>().look_in = LookIn::Formulas;
  platform::Id choice = ReplaceDialogProc().Run();
  if (choice == platform::kCancel) return;

  SearchOptions options = App().Remembered<SearchOptions>();
  // Changed in a copy, so that the wildcards choice of the Find dialog survives.
  options.wildcards = false;
  SearchPass pass(options, range, ActiveSheet().selection.active_cell);
  std::optional<CellPosition> match = pass.FindNextMatch();
  // Set only when the range holds no match at all. Running out of matches later ends the command
  // without an error.
  if (!match) ErrorStatus::Set(Error::NoMatch);

  // Replace All in the first dialog skips this loop. In the box, Replace changes the first
  // occurrence in the cell and moves on, while a choice other than Replace, Replace All or Cancel
  // moves on without a change.
  while (match && choice != DialogCommand::ReplaceAll) {
    ShowMatch(*match);
    choice = ReplaceNextBoxDialogProc().Run();
    if (choice == platform::kCancel) return;
    if (choice == DialogCommand::Replace && !ReplaceInActiveCell(options, Occurrences::First)) {
      return;
    }
    // After Replace All the present match is kept, so that ReplaceTheRest starts with it instead
    // of passing over it.
    if (choice != DialogCommand::ReplaceAll) match = pass.FindNextMatch();
  }
  ReplaceTheRest(pass, match, options);
}

}  // namespace

void FindCommand() {
  const CellRange range = SearchRange();
  if (FindDialogProc().Run() == platform::kCancel) return;

  // One pass for the whole search: once it has gone round the range, Next finds nothing more.
  SearchPass pass(App().Remembered<SearchOptions>(), range, ActiveSheet().selection.active_cell);
  for (std::optional<CellPosition> match = pass.FindNextMatch(); match;
       match = pass.FindNextMatch()) {
    ShowMatch(*match);
    if (FindNextBoxDialogProc().Run() == platform::kCancel) return;
  }
  // Reached when the pass runs out, even if matches were shown before. Cancel returns earlier and
  // sets no error.
  ErrorStatus::Set(Error::NoMatch);
}

void InstallSearchCommands() {
  constexpr CommandRow kRows[] = {{Command::Find, FindCommand}, {Command::Replace, ReplaceCommand}};
  InstallCommands(kRows);
}

}  // namespace qalt
