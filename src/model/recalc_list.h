// The list of every formula cell of the workbook, in the order of evaluation.
#pragma once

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

  // Evaluates every formula once, each after those that it reads. Errors raised meanwhile are
  // dropped. May be called from inside a running script or task. Defined in engine/.
  void RecalculateAll();

 private:
  void Order();
  void VisitPrecedents(FormulaCell& current);
  void MoveLateFormulasToEnd();
  void MoveBeforeCurrent(FormulaCell& precedent);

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
};

inline RecalcList& CurrentRecalcList() {
  static constinit RecalcList list;
  return list;
}

}  // namespace qalt
