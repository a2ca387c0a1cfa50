// Clear, Insert Cells, Delete Cells, the three font styles and the three alignments.
#include "app/application.h"
#include "app/command_table.h"
#include "commands/axis_dialog.h"
#include "commands/edit/edit_commands.h"
#include "commands/edit/range_steps.h"
#include "model/rules/protection.h"
#include "resources/dialogs/edit.h"

namespace qalt {
namespace {

// Both dialogs, for inserting and for deleting, open the same help topic.
constexpr std::u16string_view kHelpTopic = u"insert_delete";

void InsertCellsCommand() {
  // No axis means that the user cancelled, and then no step is made.
  if (const auto axis = ChooseAxis(kInsertCellsDialog, kHelpTopic)) {
    InsertCellsWithUndo(App().history, *axis);
  }
}

void DeleteCellsCommand() {
  if (const auto axis = ChooseAxis(kDeleteCellsDialog, kHelpTopic)) {
    DeleteCellsWithUndo(App().history, *axis);
  }
}

// The kind is a template argument and not a parameter, so that each kind becomes a function
// without arguments, which a row of the command table can hold.
template <ClearWhat kWhat>
void ClearCommand() {
  ClearWithUndo(App().history, kWhat);
}

// These have no menu item that protection could gray.
void ToggleBoldCommand() {
  if (!IsWorkbookOrSheetProtected()) ToggleBoldWithUndo(App().history);
}

void ToggleItalicCommand() {
  if (!IsWorkbookOrSheetProtected()) ToggleItalicWithUndo(App().history);
}

void ToggleUnderlineCommand() {
  if (!IsWorkbookOrSheetProtected()) ToggleUnderlineWithUndo(App().history);
}

// Made a template for the same reason as ClearCommand. It tests protection itself, as the font
// styles do, and the step is a toggle, so the same command can also take the alignment away.
template <HorizontalAlign kAlignment>
void AlignCommand() {
  if (!IsWorkbookOrSheetProtected()) ToggleAlignmentWithUndo(App().history, kAlignment);
}

}  // namespace

// The clearing, inserting and deleting functions make no protection test of their own here, unlike
// the styles and alignments. A new command without a menu item therefore needs the test in its
// function.
void InstallCellCommands() {
  constexpr CommandRow kRows[] = {
      {Command::ClearAll, ClearCommand<ClearWhat::All>},
      {Command::ClearContents, ClearCommand<ClearWhat::Contents>},
      {Command::ClearFormat, ClearCommand<ClearWhat::Formats>},
      {Command::ClearValidation, ClearCommand<ClearWhat::Validation>},
      {Command::InsertCells, InsertCellsCommand},
      {Command::DeleteCells, DeleteCellsCommand},
      {Command::Bold, ToggleBoldCommand},
      {Command::Italic, ToggleItalicCommand},
      {Command::Underline, ToggleUnderlineCommand},
      {Command::AlignLeft, AlignCommand<HorizontalAlign::Left>},
      {Command::AlignCenter, AlignCommand<HorizontalAlign::Center>},
      {Command::AlignRight, AlignCommand<HorizontalAlign::Right>},
  };
  InstallCommands(kRows);
}

}  // namespace qalt
