// Cut and paste when memory runs out at any allocation of them or of their Undo and Redo.
#include "commands/edit/paste_steps.h"
#include "commands/edit/range_steps.h"
#include "platform/heap.h"
#include "support/edit_test.h"

namespace qalt {
namespace {

class ClipboardMemoryTest : public EditTest {
 protected:
  static std::string Document() { return DocumentSnapshot({.results = false}); }

  // Whether memory ran out in the action, after so many allocations had been granted.
  static bool RunsOut(int successes, const auto& action) {
    const platform::ScopedAllocationFailure failure(successes);
    action();
    return ErrorStatus::Clear() == Error::OutOfMemory;
  }
  // Long actions repeat themselves.
  static int Next(int successes) { return successes + 1 + successes / 32; }

  void Cut() {
    copied = CopySelection(true).value_or(CopiedCells{});
    if (!ErrorStatus::IsPending()) ClearWithUndo(history, ClearWhat::All, StringId::UndoCut);
  }
  void Paste() { PasteCellsWithUndo(history, copied.data, copied); }

  // A block of formulas, texts and formats, with a formula outside that reads into it.
  void PutBlock() {
    Put("A1", "text");
    Put("A2", "1.5");
    Put("A3", "=A2*2");
    Put("B1", "=Sum(A1:A3)");
    Put("B2", "=A1&Sheet2!A1");
    Put("B3", "=Row()");
    Put("Sheet2!A1", "=Sheet1!A3+1");
    Format("B1:B2", Bold());
    Recalculate();
  }

  CopiedCells copied;
};

// Each failed try must leave the document as it was, or one step whose Undo gives that back; a
// failed Undo or Redo keeps its step, and trying again gives the document of the other side.
TEST_F(ClipboardMemoryTest, ACutAndItsPasteLoseNothingWhereverMemoryRunsOut) {
  PutBlock();
  const std::string original = Document();
  Select("A1:B3");
  Cut();
  ASSERT_FALSE(ErrorStatus::IsPending());
  const std::string after_cut = Document();
  for (int successes = 0; RunsOut(successes, [&] { history.Undo(); });) {
    SCOPED_TRACE(successes);
    ASSERT_TRUE(history.CanUndo());
    successes = Next(successes);
  }
  ASSERT_EQ(Document(), original);
  history.Redo();
  ASSERT_EQ(Document(), after_cut);

  std::string after_paste;
  for (int successes = 0;; successes = Next(successes)) {
    SCOPED_TRACE(successes);
    Select("D5");
    if (!RunsOut(successes, [&] { Paste(); })) {
      after_paste = Document();
      break;
    }
    if (history.GetUndoDescription() == LoadString(StringId::UndoPaste)) {
      history.Undo();
      ASSERT_FALSE(ErrorStatus::IsPending());
      ASSERT_EQ(Document(), after_cut);
    }
    // The cut is still the step below.
    ASSERT_TRUE(history.CanUndo());
    history.Undo();
    ASSERT_EQ(Document(), original);
    history.Redo();
    ASSERT_EQ(Document(), after_cut);
  }
  ASSERT_NE(after_paste, after_cut);

  // A failed Undo keeps its step, and goes on from where it stopped when it is tried again.
  const std::string documents[] = {original, after_cut, after_paste};
  for (int step = 2; step > 0; --step) {
    SCOPED_TRACE(step);
    for (int successes = 0; RunsOut(successes, [&] { history.Undo(); });) {
      SCOPED_TRACE(successes);
      ASSERT_TRUE(history.CanUndo());
      successes = Next(successes);
    }
    ASSERT_EQ(Document(), documents[step - 1]);
  }

  // A failed Redo leaves its step done, so that Undo gives back the document before it.
  history.Redo();
  Select("D5");
  Paste();
  history.Undo();
  ASSERT_EQ(Document(), after_cut);
  history.Undo();
  ASSERT_EQ(Document(), original);
  for (int step = 1; step <= 2; ++step) {
    SCOPED_TRACE(step);
    for (int successes = 0; RunsOut(successes, [&] { history.Redo(); });) {
      SCOPED_TRACE(successes);
      ASSERT_TRUE(history.CanUndo());
      history.Undo();
      ASSERT_FALSE(ErrorStatus::IsPending());
      ASSERT_EQ(Document(), documents[step - 1]);
      successes = Next(successes);
    }
    ASSERT_EQ(Document(), documents[step]);
  }
}

}  // namespace
}  // namespace qalt
