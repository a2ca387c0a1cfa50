// The list of every formula cell of the workbook, in the order of evaluation.
#pragma once

#include <vector>

#include "model/cell_value.h"

namespace qalt {

// Threaded through the FormulaCells themselves. A sheet appends a formula when it stores it, and
// CellValue::Clear removes it.
class RecalcList {
 public:
  constexpr RecalcList() = default;
  RecalcList(const RecalcList&) = delete;
  RecalcList& operator=(const RecalcList&) = delete;

  // Walk on through FormulaCell::next.
  FormulaCell* First() const { return head_.next; }

  void Append(FormulaCell& cell) {
    LinkAfter(*tail_, cell);
    dirty_ = true;
  }
  // Does nothing for a formula that is not listed.
  void Remove(FormulaCell& cell) {
    if (!cell.previous) return;
    Unlink(cell);
    dirty_ = true;
  }
  // Call this after changing what some formula reads: moving it, its code or a defined name.
  void MarkDirty() { dirty_ = true; }

  // Evaluates every formula, each after those that it reads, so that a second recalculation
  // would change nothing unless references go round in a circle, which get one pass. Errors
  // raised meanwhile are dropped. May be called from inside a running script or task. Defined in
  // engine/.
  void RecalculateAll();
  bool is_evaluating() const { return is_evaluating_; }

  // Indirect and Offset tell what they have worked out for the formula at `reader`. Defined in
  // engine/.
  void NoteComputedReference(CellOrigin reader, const ReferenceArea& area);

 private:
  struct ComputedReference {
    CellOrigin reader;
    ReferenceArea area;
    bool operator==(const ComputedReference&) const = default;
  };

  void Order();
  void VisitPrecedents(FormulaCell& current);
  void MoveLateFormulasToEnd();
  struct LatePass;
  bool OrderLateFormulas(LatePass* pass);
  template <typename Visit>
  void ForEachLatePrecedent(FormulaCell& formula, Visit visit) const;
  void MoveBeforeCurrent(FormulaCell& precedent);
  // From that formula to the last, or those listed.
  template <typename Formulas>
  void Evaluate(const Formulas& formulas);
  // Takes what the formulas evaluated last worked out, all of them when `evaluated` is null. True
  // when that changed.
  bool KeepComputed(const std::vector<FormulaCell*>* evaluated);

  void LinkAfter(FormulaCell& before, FormulaCell& cell) {
    cell.previous = &before;
    cell.next = before.next;
    (cell.next ? cell.next->previous : tail_) = &cell;
    before.next = &cell;
  }
  void Unlink(FormulaCell& cell) {
    cell.previous->next = cell.next;
    (cell.next ? cell.next->previous : tail_) = cell.previous;
    cell.next = cell.previous = nullptr;
  }

  FormulaCell head_;
  FormulaCell* tail_ = &head_;
  FormulaCell* last_placed_ = nullptr;  // While ordering.
  bool dirty_ = false;
  // The formulas that call Indirect or Offset, with all that read them, follow this one. Null
  // when there are none.
  FormulaCell* before_late_ = nullptr;
  // What they worked out in the last pass that evaluated them, and in the pass going on.
  std::vector<ComputedReference> computed_;
  std::vector<ComputedReference> computing_;
  bool is_evaluating_ = false;
};

inline RecalcList& CurrentRecalcList() {
  static constinit RecalcList list;
  return list;
}

}  // namespace qalt
