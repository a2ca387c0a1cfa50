#include "commands/insert/insertion.h"

#include "app/active_cell.h"
#include "app/application.h"
#include "app/command_table.h"
#include "commands/insert/defined_names.h"
#include "commands/insert/insert_character.h"
#include "commands/insert/insert_function.h"
#include "commands/insert/quick_entry.h"
#include "model/foundation/locale_settings.h"
#include "resources/dialogs/insert.h"

namespace qalt {

std::optional<platform::ListItem> PickDialogProc::Pick() {
  const platform::TextSelection selection = App().editor.GetSelection();
  Run();
  if (App().editor.editing()) App().editor.SetSelection(selection);
  return picked_;
}

platform::Id PickDialogProc::list() const { return PickControl::List; }

void PickDialogProc::Load() {
  ClearItems(list());
  for (platform::ListItem& item : Items()) AddItem(list(), std::move(item));
  Select(list(), 0);
}

void PickDialogProc::OnOk() {
  picked_ = SelectedItem(list());
  End(platform::kOk);
}

void InsertIntoEditor(std::u16string_view text, int back) {
  FormulaBar& editor = App().editor;
  App().LeavePointingMode();
  if (!editor.editing()) {
    if (WarnIfActiveCellLocked()) return;
    App().BeginCellEdit({});
  }
  editor.ReplaceSelection(text);
  const int caret = std::max(editor.GetSelection().end - back, 0);
  editor.SetSelection({caret, caret});
  editor.SetFocus();
}

void InsertIntoFormula(std::u16string_view text, int back) {
  const FormulaBar& editor = App().editor;
  const bool starts_cell = !editor.editing() || editor.GetSelection().start == 0;
  InsertIntoEditor(std::u16string(starts_cell ? u"=" : u"").append(text), back);
}

void InstallInsertCommands() {
  constexpr CommandRow kRows[] = {
      {Command::InsertChar, InsertCharCommand},
      {Command::InsertDecimalSeparator,
       +[] { InsertCharIntoEditor(CurrentLocale().decimal_separator); }},
      {Command::InsertMinus, +[] { InsertCharIntoEditor(u'-'); }},
      {Command::InsertFunction, InsertFunctionCommand},
      {Command::FunctionButton, InsertFunctionCommand},
      {Command::AutoSum, AutoSumCommand},
      {Command::InsertName, InsertNameCommand},
      {Command::DefineName, DefineNameCommand},
      {Command::QuickEntry, QuickEntryCommand},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
