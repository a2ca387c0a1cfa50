// The undoable step that sets a validation rule.
#include "engine/edit/script_pieces.h"
#include "engine/undo_history.h"
#include "model/workbook.h"
#include "resources/strings.h"

namespace qalt {

// The script does not rely on which items share one rule object, since undoing a later step may
// have put equal rules together.
void ValidationList::ApplyWithUndo(UndoHistory& history, const CellRange& area,
                                   const ValidationRule& rule, bool replace_shared) {
  const std::optional<int> selected = FindForRange(ActiveSheet().selection.range);
  const ValidationRule* shared =
      replace_shared && selected ? (*this)[*selected].rule.get() : nullptr;
  const auto is_covered = [&](int index) { return (*this)[index].area.IsInside(area); };
  const auto is_replaced = [&](int index) {
    return shared && (*this)[index].rule->Equals(*shared);
  };

  CodeBuffer redo;
  CodeBuffer undo;
  redo.EmitSelect();
  undo.EmitSelect();
  EmitValidationList(undo);

  for (int index = 0; index < size(); ++index) {
    if (!is_replaced(index)) continue;
    redo.EmitInt32(index);
    rule.Serialize(redo);
    redo.EmitCall(Primitive::ReplaceValidation);
  }
  EmitAddValidation(redo, size(), area, rule);
  for (int index = size() - 1; index >= 0; --index) {
    if (is_covered(index)) EmitRemoveValidation(redo, index);
  }

  history.Push(std::move(redo), std::move(undo), LoadString(StringId::UndoValidation));
}

}  // namespace qalt
