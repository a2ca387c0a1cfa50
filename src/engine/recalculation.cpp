// Puts the recalculation list into dependency order, and evaluates it.
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/interpreter.h"
#include "model/recalc_list.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// The marks of a formula while the list is being ordered.
enum Mark : uint8_t { kSeen = 1, kVisited = 2, kPlaced = 4, kLate = 8 };

// Calls `visit` for each token of the code and of the names that it reaches, each name once.
template <typename Visit>
void ForEachTokenThroughNames(CodeBlock code, Visit visit) {
  const NameTable& names = CurrentWorkbook().names;
  std::optional<std::unordered_set<int>> reached;
  std::vector<CodeBlock> waiting;
  for (;;) {
    for (const Token token : code) {
      visit(token);
      if (token.opcode() != Opcode::Name) continue;
      if (!reached) reached.emplace();
      const int index = token.operand<uint16_t>();
      if (names.HasIndex(index) && reached->insert(index).second) {
        waiting.push_back(names[index].code);
      }
    }
    if (waiting.empty()) return;
    code = waiting.back();
    waiting.pop_back();
  }
}

// Calls `visit` for each other formula that this one names. True when it also works out references
// of its own, and so may read any cell.
template <typename Visit>
bool ForEachPrecedent(const FormulaCell& formula, Visit visit) {
  const auto visit_cell = [&](const Cell* cell) {
    // One that names its own cell, as Row(A1) in A1 does, must stay behind its other precedents.
    if (cell && cell->value.IsFormula() && cell->value.formula() != &formula) {
      visit(*cell->value.formula());
    }
  };
  const Sheet& sheet = *CurrentWorkbook().SheetAt(formula.origin.sheet);
  bool reads_elsewhere = false;

  ForEachTokenThroughNames(PooledCode(formula.code), [&](Token token) {
    if (token.opcode() == Opcode::LocalCellRef) {
      visit_cell(sheet.CellAt(ResolveRelativeCellRef(token.operand<RefOperand>(), formula.origin)));
    } else if (token.opcode() == Opcode::LocalAreaRef || token.IsSheetReference()) {
      const ReferenceArea reference = *token.ResolveReference(formula.origin);
      if (reference.book != 0) return;
      auto cells = RangeIterator::InitFromArea3D(reference);
      while (const Cell* cell = cells.NextCell()) visit_cell(cell);
    } else if (token.opcode() == Opcode::Call) {
      reads_elsewhere |=
          token.function() == Function::Indirect || token.function() == Function::Offset;
    }
  });
  return reads_elsewhere;
}

}  // namespace

void RecalcList::RecalculateAll() {
  if (dirty_) Order();
  {
    const ErrorAttempt errors_inside_formulas;
    CurrentInterpreter().EvaluateCells(First());
  }
  ExternalBookList& books = CurrentWorkbook().external_books;
  // What the recalculation found on its way is in the stack no more.
  books.ReleaseHolds();
  Error& deferred = books.deferred_error;
  if (deferred != Error::None) ErrorStatus::Set(std::exchange(deferred, Error::None));
}

// A depth-first placement that uses the list itself as its stack: visiting a formula moves its
// precedents in front of it, and it is placed when the walk comes to it again. Each formula is
// visited once, so circular references need no special care.
void RecalcList::Order() {
  for (FormulaCell* formula = First(); formula; formula = formula->next) formula->marks = kSeen;

  bool has_late = false;
  last_placed_ = &head_;
  while (FormulaCell* current = last_placed_->next) {
    if (current->marks & kVisited) {
      current->marks |= kPlaced;
      has_late = has_late || (current->marks & kLate);
      last_placed_ = current;
    } else {
      current->marks |= kVisited;
      VisitPrecedents(*current);
    }
  }
  if (has_late) MoveLateFormulasToEnd();
  dirty_ = false;
}

void RecalcList::VisitPrecedents(FormulaCell& current) {
  const bool reads_elsewhere =
      ForEachPrecedent(current, [this](FormulaCell& precedent) { MoveBeforeCurrent(precedent); });
  if (reads_elsewhere) current.marks |= kLate;
}

// What Indirect and Offset read is known only when they run, so their formulas, with all that
// depend on them, wait until the others are done.
void RecalcList::MoveLateFormulasToEnd() {
  const FormulaCell* const last = tail_;
  for (FormulaCell* next = First();;) {
    FormulaCell& formula = *std::exchange(next, next->next);
    ForEachPrecedent(
        formula, [&](const FormulaCell& precedent) { formula.marks |= precedent.marks & kLate; });
    if (formula.marks & kLate) {
      Unlink(formula);
      LinkAfter(*tail_, formula);
    }
    if (&formula == last) return;
  }
}

void RecalcList::MoveBeforeCurrent(FormulaCell& precedent) {
  if (precedent.marks & kPlaced) return;
  Unlink(precedent);
  LinkAfter(*last_placed_, precedent);
}

}  // namespace qalt
