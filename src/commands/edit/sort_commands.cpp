// Data > Sort and its dialog.
#include <algorithm>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/data_region.h"
#include "commands/edit/edit_commands.h"
#include "commands/edit/range_steps.h"
#include "resources/dialogs/edit.h"

namespace qalt {
namespace {

// What the user calls each line of the selection that can be a key.
std::vector<std::u16string> KeyNames(const SortSettings& settings) {
  // Bounds the list when rows are the keys, as whole columns would otherwise name every row of the
  // sheet. Columns as keys have no such limit.
  constexpr int kMaxKeyRows = 501;
  const Sheet& sheet = ActiveSheet();
  const CellRange& range = sheet.selection.range;
  const auto numbered = [](StringId word, const std::u16string& line) {
    return std::u16string(LoadString(word)) + u' ' + line;
  };

  std::vector<std::u16string> names;
  if (settings.reordered == Axis::Columns) {
    for (int offset = 0; offset < std::min(range.height(), kMaxKeyRows); ++offset) {
      names.push_back(numbered(StringId::SortRow, RowToText(range.first_row + offset)));
    }
    return names;
  }
  for (int column = range.first_column; column <= range.last_column; ++column) {
    // Every column adds exactly one name, because OnOk takes the place in the list for the offset.
    // With the titles Name, blank and Age over B to D, the middle column goes by its letter C.
    const std::u16string title =
        settings.header ? sheet.GetCellText({range.first_row, column}) : u"";
    names.push_back(title.empty() ? numbered(StringId::SortColumn, ColumnToLetters(column))
                                  : title);
  }
  return names;
}

// The three check boxes change the settings at once, and so outlast Cancel.
class SortDialogProc final : public DialogProc {
 public:
  SortDialogProc() : DialogProc(kSortDialog, u"sort") {}

 private:
  using enum SortControl;

  struct KeyControls {
    SortControl key;
    SortControl order;
    bool is_optional;  // Its list starts with "(none)".
  };
  // The place of an entry here is also the place of its key in settings_.keys.
  static constexpr KeyControls kKeys[] = {
      {FirstKey, FirstOrder, false}, {SecondKey, SecondOrder, true}, {ThirdKey, ThirdOrder, true}};
  static constexpr int kAscending = 0;
  static constexpr int kDescending = 1;

  void Load() override {
    // Works from settings_ rather than the check boxes, so it can run before they are set.
    FillSortKeyLists();
    for (size_t index = 0; index < std::size(kKeys); ++index) {
      FillChoices(kKeys[index].order, StringId::SortAscending, StringId::SortDescending,
                  settings_.keys[index].ascending ? kAscending : kDescending);
    }
    SetChecked(HeaderRow, settings_.header);
    SetChecked(CaseSensitive, settings_.case_sensitive);
    // The box asks for rows as the keys, which means that columns change places.
    SetChecked(SortRows, settings_.reordered == Axis::Columns);
  }

  void FillSortKeyLists() {
    Enable(HeaderRow, settings_.reordered == Axis::Rows);
    const std::vector<std::u16string> names = KeyNames(settings_);
    for (const KeyControls& controls : kKeys) {
      ClearItems(controls.key);
      if (controls.is_optional) AddItem(controls.key, LoadString(StringId::SortNoKey));
      for (const std::u16string& name : names) AddItem(controls.key, name);
      // The old choice is not kept, since the names may have changed: the first key falls back to
      // the first line and the others to none.
      Select(controls.key, 0);
    }
  }

  void OnCommand(platform::Id id) override {
    settings_.header = IsChecked(HeaderRow);
    settings_.case_sensitive = IsChecked(CaseSensitive);
    settings_.reordered = IsChecked(SortRows) ? Axis::Columns : Axis::Rows;
    // Case does not affect the names, so changing it leaves the chosen keys alone.
    if (id == HeaderRow || id == SortRows) FillSortKeyLists();
  }

  void OnOk() override {
    for (size_t index = 0; index < std::size(kKeys); ++index) {
      const auto& [key, order, is_optional] = kKeys[index];
      // In an optional list the item for no key gives -1 and the first line gives 0. The first
      // list has no such item, so there the place is the offset.
      settings_.keys[index] = {Selection(key) - (is_optional ? 1 : 0),
                               Selection(order) == kAscending};
    }
    End(platform::kOk);
  }

  SortSettings& settings_ = CurrentSortSettings();
};

void SortCommand() {
  const Sheet& sheet = ActiveSheet();
  if (sheet.selection.range.IsSingleCell()) {
    // The variable sheet is a reference, so the merged check below sees the grown selection.
    // Without a region the single cell stays selected.
    if (const std::optional<CellRange> region = GetDataRegion()) App().SelectRange(*region);
  }
  if (sheet.merged_areas.FindWithin(sheet.selection.range)) {
    ErrorStatus::Set(Error::CannotSortMerged);
  } else if (SortDialogProc().Accepted()) {
    SortWithUndo(App().history, CurrentSortSettings());
  }
}

}  // namespace

void InstallSortCommands() {
  constexpr CommandRow kRows[] = {{Command::Sort, SortCommand}};
  InstallCommands(kRows);
}

}  // namespace qalt
