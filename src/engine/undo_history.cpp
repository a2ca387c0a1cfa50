#include "engine/undo_history.h"

#include "engine/interpreter.h"
#include "model/foundation/scoped_value.h"
#include "model/user_interface.h"
#include "model/workbook.h"

namespace qalt {
namespace {

CodeBuffer* recorder = nullptr;

// An absent script runs nothing, but the workbook still counts as changed.
void RunScript(CodeBlock script) {
  const UpdateLock lock;
  CurrentInterpreter().RunProgram(script);
  // Deleting, clearing or pasting whole lines changes their levels too.
  Sheet& sheet = ActiveSheet();
  sheet.outline_depth = {sheet.RowOutlineDepth(), sheet.ColumnOutlineDepth()};
  CurrentWorkbook().SetModified(true);
  Ui().InvalidateView(Repaint::Full);
}

}  // namespace

CodeBuffer* Recorder() { return recorder; }

UndoEntry* UndoHistory::AddEntry(UndoEntry entry) {
  entries_.SetSize(top_);
  if (!entries_.Add(std::move(entry))) return nullptr;
  if (entries_.size() > kMaxSteps) entries_.RemoveAt(0);
  top_ = entries_.size();
  return &entries_.back();
}

void UndoHistory::Push(CodeBuffer redo, CodeBuffer undo, std::u16string_view label,
                       RunNow run_now) {
  UndoEntry step{redo.Detach(), undo.Detach(), std::u16string(label)};
  const UndoEntry* entry = step.redo && step.undo ? AddEntry(std::move(step)) : nullptr;
  if (run_now == RunNow::No) {
    // The earlier steps do not lead back from a change that went unrecorded.
    if (!entry) Clear();
    RunScript({});
  } else if (entry) {
    RunScript(entry->redo);
  }
}

void UndoHistory::PushRecorded(CodeBuffer redo, CodeBuffer undo, std::u16string_view label) {
  UndoEntry step{.redo = redo.Detach(), .label = std::u16string(label)};
  UndoEntry* entry = step.redo ? AddEntry(std::move(step)) : nullptr;
  if (!entry) return;
  {
    const ScopedValue recording(recorder, &undo);
    RunScript(entry->redo);
  }
  undo.EmitCall(Primitive::Recalculate);
  entry->undo = undo.Detach();
  if (!entry->undo) Clear();
}

void UndoHistory::Undo() {
  if (CanUndo()) RunScript(entries_[--top_].undo);
}

void UndoHistory::Redo() {
  if (CanRedo()) RunScript(entries_[top_++].redo);
}

std::u16string_view UndoHistory::GetUndoDescription() const {
  return CanUndo() ? entries_[top_ - 1].label : std::u16string_view();
}

std::u16string_view UndoHistory::GetRedoDescription() const {
  return CanRedo() ? entries_[top_].label : std::u16string_view();
}

void UndoHistory::Clear() {
  entries_.Free();
  top_ = 0;
}

}  // namespace qalt
