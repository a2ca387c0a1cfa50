#include "engine/undo_history.h"

#include "engine/interpreter.h"
#include "model/foundation/scoped_value.h"
#include "model/recalc_list.h"
#include "model/user_interface.h"
#include "model/workbook.h"

namespace qalt {
namespace {

CodeBuffer* recorder = nullptr;
int open_batches = 0;

// An absent script runs nothing, but the workbook still counts as changed.
void RunScript(CodeBlock script) {
  const UpdateLock lock;
  CurrentInterpreter().RunProgram(script);
  // The script has not come to its own recalculation.
  if (ErrorStatus::IsOutOfMemory()) CurrentRecalcList().RecalculateAll();
  // Deleting, clearing or pasting whole lines changes their levels too.
  if (open_batches == 0) ActiveSheet().UpdateOutlineDepth();
  CurrentWorkbook().SetModified(true);
  Ui().InvalidateView(Repaint::Full);
}

}  // namespace

CodeBuffer* Recorder() { return recorder; }

StepBatch::StepBatch() { ++open_batches; }

StepBatch::~StepBatch() {
  if (--open_batches == 0) ActiveSheet().UpdateOutlineDepth();
}

void UndoHistory::AddEntry(UndoEntry entry) {
  entries_.resize(top_);
  if (top_ == kMaxSteps) entries_.erase(entries_.begin());
  entries_.push_back(std::move(entry));
  top_ = static_cast<int>(entries_.size());
}

void UndoHistory::Run(CodeBlock script, int step) {
  RunScript(script);
  if (!ErrorStatus::IsOutOfMemory()) return;
  if (entries_[step].reverses_edit) return Clear();
  top_ = step + 1;
  entries_.resize(top_);
}

void UndoHistory::Push(CodeBuffer redo, CodeBuffer undo, std::u16string_view label,
                       RunNow run_now) {
  UndoEntry step{redo.Detach(), undo.Detach(), std::u16string(label)};
  if (run_now == RunNow::No) {
    if (ErrorStatus::IsOutOfMemory()) step.redo = {};
    // The earlier steps do not lead back from a change that went unrecorded.
    step.undo ? AddEntry(std::move(step)) : Clear();
    RunScript({});
  } else if (step.redo && step.undo && !ErrorStatus::IsOutOfMemory()) {
    AddEntry(std::move(step));
    Run(entries_.back().redo, top_ - 1);
  }
}

void UndoHistory::PushRecorded(CodeBuffer redo, CodeBuffer undo, std::u16string_view label,
                               RecordedUndo kind) {
  const bool reverses_edit = kind == RecordedUndo::ReversesEdit;
  UndoEntry step{
      .redo = redo.Detach(), .label = std::u16string(label), .reverses_edit = reverses_edit};
  if (!step.redo || ErrorStatus::IsOutOfMemory()) return;
  {
    const ScopedValue recording(recorder, &undo);
    RunScript(step.redo);
  }
  undo.EmitCall(Primitive::Recalculate);
  step.undo = undo.Detach();
  if (!ErrorStatus::IsOutOfMemory()) return step.undo ? AddEntry(std::move(step)) : Clear();
  // What was done is undone as a whole, but it cannot be done again.
  if (reverses_edit || !step.undo) return Clear();
  step.redo = {};
  AddEntry(std::move(step));
}

void UndoHistory::Undo() {
  if (!CanUndo()) return;
  const int step = --top_;
  Run(entries_[step].undo, step);
  // Memory ran out for the redo script of a change that had been made already.
  if (CanRedo() && !entries_[step].redo) entries_.resize(step);
}

void UndoHistory::Redo() {
  if (!CanRedo()) return;
  const int step = top_++;
  Run(entries_[step].redo, step);
}

std::u16string_view UndoHistory::GetUndoDescription() const {
  return CanUndo() ? entries_[top_ - 1].label : std::u16string_view();
}

std::u16string_view UndoHistory::GetRedoDescription() const {
  return CanRedo() ? entries_[top_].label : std::u16string_view();
}

void UndoHistory::Clear() {
  entries_.clear();
  top_ = 0;
}

}  // namespace qalt
