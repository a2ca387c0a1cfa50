/*
 * Collects the different texts of the active cell's column in sort order and commits the one
 * picked. The scan runs from the top row and stops at 51 entries, so texts further down may be
 * left out.
 */
#include "commands/insert/quick_entry.h"

#include "app/active_cell.h"
#include "app/application.h"
#include "commands/pick_dialog.h"
#include "resources/dialogs/insert.h"

namespace qalt {
namespace {

constexpr size_t kMaxEntries = 51;
constexpr size_t kMaxEntryLength = 256;

class QuickEntryDialogProc final : public PickDialogProc {
 public:
  QuickEntryDialogProc() : PickDialogProc(kQuickEntryDialog, u"quick_entry") {}

 private:
  // Each item's data is the row that it comes from.
  std::vector<platform::ListItem> Items() const override {
    const Sheet& sheet = ActiveSheet();
    const int column = sheet.selection.active_cell.column;
    std::vector<platform::ListItem> items;
    for (int row = 0; row <= sheet.LastRowIndex() && items.size() < kMaxEntries; ++row) {
      const CellValue value = sheet.GetCell({row, column}).value;
      const std::u16string text = value.IsFormula() ? u"" : GetValueText(value);
      if (text.empty() || text.starts_with(u'=')) continue;

      const auto order = [&](const platform::ListItem& item) {
        return sheet.CompareCellsForSort({item.data, column}, {row, column}, /*ascending=*/true);
      };
      // `order` compares an item's cell with the present one, so this finds the first item that
      // doesn't sort before it. A result of 0 there means an equal value is listed already.
      const auto place = std::ranges::lower_bound(items, 0, {}, order);
      if (place == items.end() || order(*place) != 0) {
        items.insert(place, {text.substr(0, kMaxEntryLength), row});
      }
    }
    return items;
  }
};

}  // namespace

void QuickEntryCommand() {
  App().LeavePointingMode();
  if (WarnIfActiveCellLocked()) return;
  const std::optional<platform::ListItem> item = QuickEntryDialogProc().Pick();
  if (!item || !App().CommitTextToActiveCell(item->text)) return;
  // The text went to the cell directly, so an edit that is still open is dropped.
  if (App().editor.editing()) App().editor.Cancel();
  App().MoveAfterEntry();
}

}  // namespace qalt
