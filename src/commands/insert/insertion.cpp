/*
 * Leaves pointing mode, starts a cell edit unless one is running, then replaces the editor's
 * selection and gives the editor the focus.
 */
#include "commands/insert/insertion.h"

#include <algorithm>

#include "app/active_cell.h"
#include "app/application.h"

namespace qalt {

void InsertIntoEditor(std::u16string_view text, int back) {
  FormulaBar& editor = App().editor;
  App().LeavePointingMode();
  if (!editor.editing()) {
    if (WarnIfActiveCellLocked()) return;
    App().BeginCellEdit({});
  }
  editor.ReplaceSelection(text);
  // If "=SUM()" fills an empty editor and `back` is 1, the end at 6 gives caret 5.
  const int caret = std::max(editor.GetSelection().end - back, 0);
  editor.SetSelection({caret, caret});
  editor.SetFocus();
}

void InsertIntoFormula(std::u16string_view text, int back) {
  const FormulaBar& editor = App().editor;
  const bool starts_cell = !editor.editing() || editor.GetSelection().start == 0;
  InsertIntoEditor(std::u16string(starts_cell ? u"=" : u"").append(text), back);
}

}  // namespace qalt
