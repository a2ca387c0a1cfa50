// The two ways in which an edit of the active sheet's selection becomes a step of the history.
#pragma once

#include <functional>

#include "engine/undo_history.h"
#include "resources/strings.h"

namespace qalt {

// A script that starts by returning to the selection.
CodeBuffer SelectingScript();
// One that returns to the active sheet, and leaves its selection alone.
CodeBuffer SheetScript();
void EmitActivateSheet(CodeBuffer& script);

// Emits the code that brings something back to how it is now.
using StateEmitter = std::function<void(CodeBuffer&)>;
// The state of the selection, and with it the results of the formulas that read it.
void EmitSelectionState(CodeBuffer& script);

// Whether an edit does the same whenever it meets the same document. One that reads the results of
// formulas or the user's settings does not.
enum class Repeatable { No, Yes };

// Runs the edit as a step whose undo restores the state. Redo runs a repeatable edit again, and
// otherwise restores the state that it left.
void PushEdit(UndoHistory& history, StringId label, CodeBuffer edit, const StateEmitter& emit_state,
              Repeatable repeatable = Repeatable::Yes);

}  // namespace qalt
