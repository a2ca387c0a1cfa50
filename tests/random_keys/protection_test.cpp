// Under protection, nothing that the user does changes a locked cell.
#include <algorithm>

#include "app/active_cell.h"
#include "model/operations/stored_cells.h"
#include "random_keys/busy_workbook.h"
#include "random_keys/random_session.h"
#include "resources/dialogs/insert.h"
#include "resources/dialogs/sheets.h"
#include "support/document_snapshot.h"

namespace qalt {
namespace {

constexpr std::string_view kUnlockedCells = "B4:C5";

// These end the protection, or put another workbook in the protected one's place.
bool IsWayOut(platform::Id id) {
  using enum Command;
  constexpr Command kWaysOut[] = {ProtectSheet, ProtectWorkbook, New, Open, Close};
  const auto command = id.As<Command>();
  return std::ranges::count(kWaysOut, command) > 0 ||
         (command >= FirstRecentFile && command <= LastRecentFile);
}

// The seed decides whether the first sheet is protected, or the workbook.
class ProtectionTest : public RandomSession {
 protected:
  ProtectionTest() {
    Play({MakeBusyWorkbook, "select " + std::string(kUnlockedCells), "task Locked(false)",
          "save " + sandbox.HostPath("busy.qx")});
    Start("busy.qx");
    // There is something to paste, to undo and to redo.
    Play({"enter A9 before", "enter B9 undone", Command::Undo, "select A3:B4", Command::Copy,
          "select B4", protects_workbook_ ? Command::ProtectWorkbook : Command::ProtectSheet});
  }

  // All that the protected sheets hold outside the unlocked cells.
  static std::string LockedCells() {
    std::string text;
    for (const std::unique_ptr<Sheet>& sheet : CurrentWorkbook().sheets) {
      if (!sheet->is_protected && !CurrentWorkbook().is_protected) continue;
      const bool is_first = sheet->merged_areas.size() > 0;
      ForEachStoredCell(*sheet, CellRange::WholeSheet(), [&](CellPosition at, const Cell& cell) {
        if (is_first && Area(kUnlockedCells).Contains(at)) return;
        text += Narrow(CellToText(at) + u" " + GetValueText(cell.value)) + " style " +
                std::to_string(sheet->EffectiveStyleIndex(at)) + "\n";
      });
      for (const CellRange& area : sheet->merged_areas) text += Narrow(area.ToText()) + "\n";
      for (const auto& [rule, area] : sheet->validations) text += Narrow(area.ToText()) + "\n";
    }
    return text;
  }

  const bool protects_workbook_ = (GetParam() / 2) % 2 != 0;
};

TEST_P(ProtectionTest, RandomKeysChangeNoLockedCell) {
  constexpr int kKeys = 1500;
  const auto taboo = [](const RandomUser::Window& window, platform::Id item) {
    // A task may do as it likes. Sheets and names are not cells, and formulas follow their fate.
    if (window.dialog == kSheetsDialog.id || window.dialog == kDefineNameDialog.id) {
      return item == DialogCommand::Delete;
    }
    return window.kind == platform::automation::WindowKind::Main &&
           (IsWayOut(item) || item == Command::WorkbookTask || item == Command::CellTask);
  };
  const std::string before = LockedCells();
  ASSERT_NE(before, "");
  PressKeys(kKeys, taboo, [&] { EXPECT_EQ(LockedCells(), before); });
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProtectionTest, RandomSession::Seeds(4),
                         testing::PrintToStringParamName());

// The id of every command of the main window, and those between them.
std::vector<int> CommandIds() {
  std::vector<int> ids;
  for (const auto& [first, last] : {std::pair{1, 2},
                                    {102, 103},
                                    {901, 907},
                                    {1023, 1023},
                                    {9100, 9103},
                                    {40001, 40210},
                                    {41000, 41002}}) {
    for (int id = first; id <= last; ++id) {
      if (!IsWayOut(id)) ids.push_back(id);
    }
  }
  return ids;
}

using ProtectedCommandsTest = ProtectionTest;

TEST_P(ProtectedCommandsTest, NoneChangesALockedCellAndNoGrayedOneRuns) {
  using platform::automation::WindowKind;
  const std::string before = LockedCells();
  // Accepts whatever the command has brought up, and gives up on what stays.
  const auto press_in_dialog = [](platform::Key key) -> Step {
    return [key] {
      if (Top().kind != WindowKind::Main || App().editor.editing()) {
        platform::automation::PressKey({key});
      }
    };
  };
  const Step accept = press_in_dialog(platform::Key::Enter);
  const Step cancel = press_in_dialog(platform::Key::Escape);

  for (const int id : CommandIds()) {
    for (const std::string cells : {"Sheet1!D4", "Sheet1!B4:D7", "Sheet1!B4"}) {
      SCOPED_TRACE(std::to_string(id) + " on " + cells);
      Play({"select " + cells});
      const std::optional<platform::MenuItem> item = Item(id);
      if (item && !item->enabled) {
        const std::string document = DocumentSnapshot();
        Play({platform::Id(id)});
        ASSERT_EQ(DocumentSnapshot(), document);
      } else {
        Play({platform::Id(id), accept, accept, cancel, cancel, cancel});
      }
      ASSERT_EQ(LockedCells(), before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SheetAndWorkbook, ProtectedCommandsTest, testing::Values(0, 3));

}  // namespace
}  // namespace qalt
