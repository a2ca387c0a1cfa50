// Puts the recalculation list into dependency order, and evaluates it.
#include <unordered_set>
#include <vector>

#include "engine/interpreter.h"
#include "model/recalc_list.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// The marks of a formula while the list is being ordered.
enum Mark : uint8_t { kSeen = 1, kVisited = 2, kPlaced = 4 };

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

}  // namespace

void RecalcList::RecalculateAll() {
  if (dirty_) Order();
  const ErrorAttempt errors_inside_formulas;
  CurrentInterpreter().EvaluateCells(First());
}

// A depth-first placement that uses the list itself as its stack: visiting a formula moves its
// precedents in front of it, and it is placed when the walk comes to it again. Each formula is
// visited once, so circular references need no special care.
void RecalcList::Order() {
  for (FormulaCell* formula = First(); formula; formula = formula->next) formula->marks = kSeen;

  last_placed_ = &head_;
  while (FormulaCell* current = last_placed_->next) {
    if (current->marks & kVisited) {
      current->marks |= kPlaced;
      last_placed_ = current;
    } else {
      current->marks |= kVisited;
      VisitPrecedents(*current);
    }
  }
  dirty_ = false;
}

void RecalcList::VisitPrecedents(const FormulaCell& current) {
  const auto visit_cell = [&](const Cell* cell) {
    // One that names its own cell, as Row(A1) in A1 does, must stay behind its other precedents.
    if (cell && cell->value.IsFormula() && cell->value.formula() != &current) {
      MoveBeforeCurrent(*cell->value.formula());
    }
  };
  const Sheet& sheet = *CurrentWorkbook().SheetAt(current.origin.sheet);

  ForEachTokenThroughNames(PooledCode(current.code), [&](Token token) {
    if (token.opcode() == Opcode::LocalCellRef) {
      visit_cell(sheet.CellAt(ResolveRelativeCellRef(token.operand<RefOperand>(), current.origin)));
    } else if (token.opcode() == Opcode::LocalAreaRef || token.IsSheetReference()) {
      const ReferenceArea reference = *token.ResolveReference(current.origin);
      if (reference.book != 0) return;
      for (auto cells = RangeIterator::InitFromArea3D(reference);
           const Cell* cell = cells.NextCell();)
        visit_cell(cell);
    }
  });
}

void RecalcList::MoveBeforeCurrent(FormulaCell& precedent) {
  if (precedent.marks & kPlaced) return;
  Unlink(precedent);
  LinkAfter(*last_placed_, precedent);
}

}  // namespace qalt
