/*
 * Changes the workbook's set of sheets, from a dialog that lists them all or from a command that
 * adds one. Adding, renaming, hiding and deleting each change the workbook first and then call
 * ShowChangedSheets, which recalculates, rebuilds the tabs and shows the result. In the dialog a
 * row's number is its sheet's index, so the list is filled again when the set changes, and
 * selected() turns the current row back into a sheet.
 */
#include "commands/sheets/sheet_commands.h"

#include "app/application.h"
#include "app/command_table.h"
#include "app/dialogs.h"
#include "commands/direct_change.h"
#include "commands/edit/edit_commands.h"
#include "model/foundation/text.h"
#include "model/recalc_list.h"
#include "model/rules/protection.h"
#include "resources/dialogs/sheets.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// A formula may name a sheet through Indirect.
void ShowChangedSheets() {
  CurrentRecalcList().RecalculateAll();
  App().RebuildSheetTabs();
  ShowDirectChange();
}

std::u16string ItemText(const Sheet& sheet) {
  if (sheet.visibility == Visibility::Visible) return sheet.name;
  const StringId suffix = sheet.visibility == Visibility::Hidden ? StringId::SheetHiddenSuffix
                                                                 : StringId::SheetInternalSuffix;
  return sheet.name + std::u16string(LoadString(suffix));
}

bool AskDeleteSheet(const Sheet& sheet) {
  return AskYesNo(FormatText(LoadString(StringId::DeleteSheet), {sheet.name}));
}

class SheetsDialogProc final : public DialogProc {
 public:
  SheetsDialogProc() : DialogProc(kSheetsDialog, u"sheets", MenuBarId::Sheets) {}

 private:
  void Load() override {
    // Names are edited in the list itself.
    OverrideBackKey(*this);
    Fill(ActiveSheet().index);
  }

  void OnOk() override {
    if (selected().visibility == Visibility::Visible) App().ActivateSheet(selected().index);
    End(platform::kOk);
  }

  void OnSelectionChange(platform::Id /*list*/) override { UpdateSheetsDialogMenu(); }

  void OnCommand(platform::Id id) override {
    // Kept as a number, since the sheet behind selected() may be gone after a deletion.
    const int index = selected().index;
    if (id == DialogCommand::New) {
      if (const Sheet* added = AppendSheet()) {
        Fill(added->index);
        EditName();
      }
    } else if (id == DialogCommand::Rename) {
      EditName();
    } else if (id == DialogCommand::Delete && AskDeleteSheet(selected())) {
      DeleteSheetAndRecalculate(index);
      // The index now belongs to the sheet that followed the deleted one. With three sheets,
      // deleting index 2 leaves two, and Fill selects min(2, 1) = 1.
      Fill(index);
    } else if (id == DialogCommand::Hide) {
      // One command works both ways: a visible sheet is hidden and any other is shown.
      workbook_.SetSheetHidden(index, selected().visibility == Visibility::Visible);
      ShowChangedSheets();
      Fill(index);
    }
    ErrorStatus::Report();
  }

  void OnLabelEdited(platform::Id list, int index, std::u16string_view text) override {
    // The cut comes before the trim, so blanks that the cut leaves at the end go too. If nothing
    // but blanks is left, the sheet keeps its old name.
    const std::u16string_view name = TrimTrailingBlanks(text.substr(0, kMaxSheetNameLength));
    if (IsBlankSheetName(name)) return;
    if (workbook_.RenameSheet(index, name)) {
      ShowChangedSheets();
      // The bare name suits the list, because Rename is enabled only for visible sheets, to which
      // ItemText adds no suffix.
      SetItemText(list, index, name);
    } else {
      Refuse(Error::SheetNameTaken, list);
    }
  }

  // Falls back on the active sheet when the selection gives no sheet, so callers need no null
  // test.
  const Sheet& selected() const {
    const Sheet* sheet = workbook_.SheetAt(Selection(SheetsControl::List));
    return sheet ? *sheet : workbook_.active_sheet();
  }

  void Fill(int to_select) {
    ClearItems(SheetsControl::List);
    for (const auto& sheet : workbook_.sheets) AddItem(SheetsControl::List, ItemText(*sheet));
    Select(SheetsControl::List, std::min(to_select, workbook_.sheet_count() - 1));
    UpdateSheetsDialogMenu();
  }

  void EditName() {
    EditItemLabel(SheetsControl::List, selected().index, selected().name, kMaxSheetNameLength);
  }

  void UpdateSheetsDialogMenu() {
    const Visibility visibility = selected().visibility;
    const bool is_visible = visibility == Visibility::Visible;
    // A protected sheet keeps its name, its cells and its tab, though it may be shown again.
    const bool may_go = !selected().is_protected && workbook_.VisibleSheetCount() > 1 &&
                        visibility != Visibility::VeryHidden;
    EnableMenuBarItem(*this, DialogCommand::Rename, is_visible && !selected().is_protected);
    EnableMenuBarItem(*this, DialogCommand::Delete, may_go);
    // A hidden sheet can be shown even when it is protected or only one sheet is visible, while
    // deleting it needs may_go.
    EnableMenuBarItem(*this, DialogCommand::Hide, may_go || visibility == Visibility::Hidden);
    soft_keys().SetText(DialogCommand::Hide,
                        LoadString(is_visible ? StringId::HideSheet : StringId::UnhideSheet));
  }

  Workbook& workbook_ = CurrentWorkbook();
};

void SheetsCommand() {
  if (IsWorkbookOrSheetProtected()) return;
  SheetsDialogProc().Run();
  App().InvalidateView(Repaint::Full);
}

void AddSheetCommand() {
  if (CurrentWorkbook().is_protected) return;
  if (const Sheet* added = AppendSheet()) App().ActivateSheet(added->index);
}

}  // namespace

Sheet* AppendSheet(std::u16string_view name) {
  Sheet* added = CurrentWorkbook().AddSheet(name);
  if (added) ShowChangedSheets();
  return added;
}

void DeleteSheetAndRecalculate(int index) {
  if (CurrentWorkbook().VisibleSheetCount() < 2) return;
  // The clipboard is prepared while the index still names the sheet that is to go.
  PrepareClipboardForSheetDeletion(index);
  App().history.Clear();
  CurrentWorkbook().DeleteSheet(index);
  ShowChangedSheets();
}

void InstallSheetCommands() {
  constexpr CommandRow kRows[] = {{Command::Sheets, SheetsCommand},
                                  {Command::AddSheet, AddSheetCommand}};
  InstallCommands(kRows);
}

}  // namespace qalt
