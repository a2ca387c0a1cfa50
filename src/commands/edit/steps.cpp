/*
 * Holds the script pieces that the edit steps share, and PushEdit, which turns an edit and a state
 * emitter into one undo entry. The undo is emitted before the edit runs, while the old state still
 * stands.
 */
#include "commands/edit/steps.h"

#include "engine/edit/script_pieces.h"
#include "engine/interpreter.h"
#include "model/user_interface.h"
#include "model/workbook.h"

namespace qalt {

CodeBuffer SelectingScript() {
  CodeBuffer script;
  script.EmitSelect();
  return script;
}

void EmitActivateSheet(CodeBuffer& script) {
  EmitEdit(script, Primitive::ActivateSheet, {ActiveSheet().index});
}

CodeBuffer SheetScript() {
  CodeBuffer script;
  EmitActivateSheet(script);
  return script;
}

void EmitSelectionState(CodeBuffer& script) {
  script.EmitRangeSnapshot();
  script.EmitCall(Primitive::Recalculate);
}

void PushEdit(UndoHistory& history, StringId label, CodeBuffer edit, const StateEmitter& emit_state,
              Repeatable repeatable) {
  CodeBuffer undo;
  emit_state(undo);
  if (repeatable == Repeatable::Yes) {
    history.Push(std::move(edit), std::move(undo), LoadString(label));
    return;
  }
  // The edit runs here once, and the same emitter then records its outcome as the redo. Push must
  // not run that, as the sheet is already in that state.
  const OwnedCode code = edit.Detach();
  if (ErrorStatus::IsOutOfMemory()) return;
  const UpdateLock lock;
  CurrentInterpreter().RunProgram(code);
  CodeBuffer redo;
  emit_state(redo);
  history.Push(std::move(redo), std::move(undo), LoadString(label), UndoHistory::RunNow::No);
}

}  // namespace qalt
