// The last edits, each as a script that makes it and a script that takes it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/code/code_buffer.h"

namespace qalt {

struct UndoEntry {
  OwnedCode redo;
  OwnedCode undo;
  std::u16string label;
  // Its undo script reverses the edit rather than restores a state, so it needs the whole edit.
  bool reverses_edit = false;
};

// What the undo script of a recorded step does. One that restores the cells, and the formulas
// that were rewritten, undoes just as well what part of the step was done.
enum class RecordedUndo { RestoresCells, ReversesEdit };

// Room that one change needs in the Recorder(), together with what ends the script.
inline constexpr int kRecordRoom = 16 * CodeBuffer::kLongestToken;

// Pushing a step is the one way in which a command changes the workbook. The history must be
// cleared before its workbook goes.
//
// When memory runs out in a script, what it has done stays. The step then is the last one and can
// still be undone, unless its undo script reverses the edit: then the history is cleared.
class UndoHistory {
 public:
  static constexpr int kMaxSteps = 10;

  // No is for a step whose change the caller has made already.
  enum class RunNow { No, Yes };

  // Records the step in place of those undone, runs it and marks the workbook modified. Does
  // nothing when memory for a script ran out.
  void Push(CodeBuffer redo, CodeBuffer undo, std::u16string_view label,
            RunNow run_now = RunNow::Yes);
  // The same for a step that learns only by running what it overwrites: meanwhile `undo` is the
  // Recorder(), and afterwards it gains a recalculation. Whoever changes what the Recorder() must
  // record first reserves kRecordRoom in it, and changes nothing when the record is lost.
  void PushRecorded(CodeBuffer redo, CodeBuffer undo, std::u16string_view label,
                    RecordedUndo kind = RecordedUndo::ReversesEdit);

  bool CanUndo() const { return top_ > 0; }
  bool CanRedo() const { return top_ < std::ssize(entries_); }
  void Undo();
  void Redo();
  // The label of the step that Undo, or Redo, would run; empty when there is none.
  std::u16string_view GetUndoDescription() const;
  std::u16string_view GetRedoDescription() const;

  void Clear();

 private:
  void AddEntry(UndoEntry entry);
  // Runs a script of that step.
  void Run(CodeBlock script, int step);

  std::vector<UndoEntry> entries_;
  int top_ = 0;  // The entries below it are done, and the rest undone.
};

// The undo script of the step being pushed by PushRecorded; null at any other time.
CodeBuffer* Recorder();

// While one lives, the steps that run leave the outline depth of the active sheet, which takes a
// walk over all its lines, and its end brings it up to date once. For a command of many steps.
class StepBatch {
 public:
  StepBatch();
  ~StepBatch();
  StepBatch(const StepBatch&) = delete;
  StepBatch& operator=(const StepBatch&) = delete;
};

}  // namespace qalt
