/*
 * Shows the option pages and carries their controls to and from the settings and the active sheet.
 * The view and general pages write in OnApply, while the custom lists page changes the settings as
 * its buttons are pressed. The auto-save timer is stopped while the pages are open. Only an
 * accepted sheet updates the formula bar and marks the workbook as modified.
 */
#include "commands/options/options_commands.h"

#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/insert/insert_character.h"
#include "model/grid/range_iterator.h"
#include "model/operations/custom_lists.h"
#include "resources/dialogs/options.h"
#include "resources/strings.h"

namespace qalt {
namespace {

class OptionsPageProc : public PropertyPageProc {
 public:
  explicit OptionsPageProc(const platform::DialogTemplate& layout)
      : PropertyPageProc(layout, u"options", MenuBarId::PropertySheet) {}

 protected:
  // A reference to the application's own settings, not a copy: what a page assigns here is changed
  // at once, with no later step to take it over.
  Settings& settings_ = App().settings;
};

class OptionsViewPageProc final : public OptionsPageProc {
 public:
  OptionsViewPageProc() : OptionsPageProc(kViewOptionsPage) {}

 private:
  void Load() override {
    for (const auto& [box, flag] : flags_) SetChecked(box, flag);
  }
  bool OnApply() override {
    // The pairs are const but hold references, so this assignment reaches the setting or sheet
    // flag itself.
    for (const auto& [box, flag] : flags_) flag = IsChecked(box);
    return true;
  }

  // One table serves both loading and applying, so a new check box needs just a row here and a
  // larger count. The sheet's flags are bound when the page is constructed and belong to the sheet
  // that is active then.
  const std::pair<ViewOptionsControl, bool&> flags_[4] = {
      {ViewOptionsControl::FormulaBar, settings_.show_formula_bar},
      {ViewOptionsControl::Headers, ActiveSheet().show_headers},
      {ViewOptionsControl::Gridlines, ActiveSheet().show_gridlines},
      {ViewOptionsControl::ZeroValues, ActiveSheet().show_zero_values},
  };
};

class OptionsGeneralPageProc final : public OptionsPageProc {
 public:
  OptionsGeneralPageProc() : OptionsPageProc(kGeneralOptionsPage) {}

 private:
  using Control = GeneralOptionsControl;

  void Load() override {
    FillChoices(Control::MoveAfterEnter, StringId::MoveNone, StringId::MoveDown,
                settings_.move_after_enter);
    SetChecked(Control::FullScreenZoomOn, settings_.full_screen_zoom_on);
    SetInteger(Control::FullScreenZoom, settings_.full_screen_zoom);
    SetChecked(Control::AutoSave, settings_.auto_save);
    SetInteger(Control::AutoSaveMinutes, settings_.auto_save_minutes);
  }

  bool OnApply() override {
    settings_.move_after_enter = Chosen<MoveAfterEnter>(Control::MoveAfterEnter);
    settings_.full_screen_zoom_on = IsChecked(Control::FullScreenZoomOn);
    settings_.full_screen_zoom = Clamped(Control::FullScreenZoom, kMinZoom, kMaxZoom);
    settings_.auto_save = IsChecked(Control::AutoSave);
    settings_.auto_save_minutes =
        Clamped(Control::AutoSaveMinutes, kMinAutoSaveMinutes, kMaxAutoSaveMinutes);
    return true;
  }

  void OnCommand(platform::Id id) override { HandleTextMenuCommand(*this, id); }

  int Clamped(Control edit, int lowest, int highest) const {
    // An entry that gives no integer counts as 0 before the limits apply. With limits of 10 and
    // 400, say, it would become 10, and an entry of 500 would become 400.
    return std::clamp(IntegerIn(edit).value_or(0), lowest, highest);
  }
};

// The texts of the selection, column by column, as far as they fit the stored form.
std::u16string ListFromSelection() {
  std::u16string list;
  RangeIterator cells(ActiveSheet(), ActiveSheet().selection.range, WalkOrder::ColumnMajor);
  while (const Cell* cell = cells.NextCell()) {
    // Numbers, formulas and other cells that hold no text are passed over.
    if (!cell->value.IsText()) continue;
    const std::u16string_view text = cell->value.GetString();
    // The list would come back from the settings in two pieces.
    if (text.find(kCustomListEnd) != std::u16string_view::npos) continue;
    // The strict comparison leaves room for the end mark that follows each item, the last
    // included. A text that doesn't fit is skipped, but a shorter one after it may still be added.
    if (list.size() + text.size() < kMaxCustomListsLength) list.append(text) += kCustomItemEnd;
  }
  return list;
}

// Its changes hold at once, whichever way the sheet is closed.
class OptionsCustomListsPageProc final : public OptionsPageProc {
 public:
  OptionsCustomListsPageProc() : OptionsPageProc(kCustomListsPage) {}

 private:
  void Load() override { FillCustomListsBox(0); }

  void OnCommand(platform::Id id) override {
    StringArray& lists = settings_.custom_lists;
    if (id == CustomListsControl::Import) {
      std::u16string list = ListFromSelection();
      // An empty list is never stored, and FillCustomListsBox relies on that when it cuts off the
      // last character.
      if (!list.empty() && lists.Add(std::move(list))) FillCustomListsBox(lists.size() - 1);
    } else if (id == CustomListsControl::Delete) {
      lists.RemoveAt(Selection(CustomListsControl::List));
      FillCustomListsBox(0);
    }
  }

  // Rebuilds the whole box after a change, so that its rows keep matching the indexes in the
  // settings, which Delete uses to find the list to remove.
  void FillCustomListsBox(int to_select) {
    ClearItems(CustomListsControl::List);
    for (const std::u16string& list : settings_.custom_lists) {
      // Leaves out the end mark of the last item; the marks between items stay.
      AddItem(CustomListsControl::List, list.substr(0, list.size() - 1));
    }
    Select(CustomListsControl::List, to_select);
  }
};

void ApplyFormulaBarVisibility() {
  App().editor.CreateIfShown();
  App().RelayoutView();
}

void OptionsCommand() {
  OptionsViewPageProc view;
  OptionsGeneralPageProc general;
  OptionsCustomListsPageProc custom_lists;
  PropertyPageProc* const pages[] = {&view, &general, &custom_lists};

  App().StopAutoSaveTimer();
  const bool accepted = RunPropertyPages(LoadString(StringId::OptionsTitle), pages,
                                         App().Remembered<StartPages>().options);
  // Comes before the test of `accepted`, because the timer was stopped for a cancelled sheet as
  // well.
  if (CurrentWorkbook().modified()) App().StartAutoSaveTimer();
  if (!accepted) return;
  ApplyFormulaBarVisibility();
  CurrentWorkbook().SetModified(true);
}

}  // namespace

void InstallOptionsCommands() {
  constexpr CommandRow kRows[] = {{Command::Options, OptionsCommand}};
  InstallCommands(kRows);
}

}  // namespace qalt
