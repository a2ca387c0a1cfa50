// Puts the recalculation list into dependency order, and evaluates it.
#include <algorithm>
#include <set>
#include <span>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/interpreter.h"
#include "model/foundation/scoped_value.h"
#include "model/recalc_list.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// The marks of a formula while the list is being ordered.
enum Mark : uint8_t { kSeen = 1, kVisited = 2, kPlaced = 4, kLate = 8 };

// What Indirect and Offset work out may change with what they read, and each change can take one
// more pass over the formulas that call them. This keeps a chain of changes that never settles
// from holding up every edit for long.
constexpr int kMaxPassesOverLateFormulas = 100;

constexpr std::tuple<int, int, int> KeyOf(const CellOrigin& origin) {
  return {origin.sheet, origin.row, origin.column};
}
constexpr auto ReaderKey = [](const auto& computed) { return KeyOf(computed.reader); };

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

struct RecalcList::LatePass {
  void Stamp(const FormulaCell& formula) { evaluated_at[&formula] = evaluations++; }

  std::vector<FormulaCell*> again;  // To evaluate next, in this order.
  // When each late formula was evaluated last, counted in evaluations.
  std::unordered_map<const FormulaCell*, int> evaluated_at;
  int evaluations = 0;
};

void RecalcList::RecalculateAll() {
  if (dirty_) Order();
  {
    const ErrorAttempt errors_inside_formulas;
    Evaluate(First());
    // The late formulas were ordered by what they worked out before. While that changes, they are
    // ordered again, and those that read a formula evaluated after them are evaluated again.
    LatePass late;
    for (int pass = 1; KeepComputed(pass == 1 ? nullptr : &late.again) &&
                       pass < kMaxPassesOverLateFormulas && OrderLateFormulas(&late);
         ++pass) {
      Evaluate(late.again);
    }
  }
  ExternalBookList& books = CurrentWorkbook().external_books;
  // What the recalculation found on its way is in the stack no more.
  books.ReleaseHolds();
  Error& deferred = books.deferred_error;
  if (deferred != Error::None) ErrorStatus::Set(std::exchange(deferred, Error::None));
}

template <typename Formulas>
void RecalcList::Evaluate(const Formulas& formulas) {
  computing_.clear();
  const ScopedValue evaluating(is_evaluating_, true);
  CurrentInterpreter().EvaluateCells(formulas);
}

void RecalcList::NoteComputedReference(CellOrigin reader, const ReferenceArea& area) {
  if (is_evaluating_ && area.book == 0) computing_.push_back({reader, area});
}

bool RecalcList::KeepComputed(const std::vector<FormulaCell*>* evaluated) {
  std::ranges::stable_sort(computing_, {}, ReaderKey);
  if (!evaluated) {
    const bool changed = computing_ != computed_;
    computed_.swap(computing_);
    return changed;
  }
  std::set<std::tuple<int, int, int>> readers;
  for (const FormulaCell* formula : *evaluated) readers.insert(KeyOf(formula->origin));
  std::vector<ComputedReference> before;
  std::vector<ComputedReference> kept;
  for (const ComputedReference& computed : computed_) {
    (readers.contains(ReaderKey(computed)) ? before : kept).push_back(computed);
  }
  const bool changed = before != computing_;
  kept.insert(kept.end(), computing_.begin(), computing_.end());
  std::ranges::stable_sort(kept, {}, ReaderKey);
  computed_.swap(kept);
  return changed;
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
  before_late_ = nullptr;
  if (has_late) {
    MoveLateFormulasToEnd();
    OrderLateFormulas(nullptr);
  }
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
    if (&formula == last) break;
  }
  before_late_ = &head_;
  while (!(before_late_->next->marks & kLate)) before_late_ = before_late_->next;
}

template <typename Visit>
void RecalcList::ForEachLatePrecedent(FormulaCell& formula, Visit visit) const {
  const auto visit_other = [&](FormulaCell& precedent) {
    if (&precedent != &formula) visit(precedent);
  };
  ForEachPrecedent(formula, visit_other);
  const auto [first, last] =
      std::ranges::equal_range(computed_, KeyOf(formula.origin), {}, ReaderKey);
  for (const ComputedReference& computed : std::ranges::subrange(first, last)) {
    auto cells = RangeIterator::InitFromArea3D(computed.area);
    while (const Cell* cell = cells.NextCell()) {
      if (cell->value.IsFormula()) visit_other(*cell->value.formula());
    }
  }
}

// The same placement over the late formulas alone, which also follows what each of them worked
// out when it was last evaluated. Then the pass's `again` receives, in their new order, those that
// come after a formula that they read and that was evaluated after them, and those that read one
// of these. In a circle some formula still comes before one that it reads, and no formula of the
// circle is evaluated again for that.
bool RecalcList::OrderLateFormulas(LatePass* pass) {
  if (!before_late_) return false;
  if (pass && pass->evaluations == 0) {
    for (const FormulaCell* formula = before_late_->next; formula; formula = formula->next) {
      pass->Stamp(*formula);
    }
  } else if (pass) {
    for (const FormulaCell* formula : pass->again) pass->Stamp(*formula);
  }
  for (FormulaCell* formula = before_late_->next; formula; formula = formula->next) {
    formula->marks = kSeen | kLate;
  }

  last_placed_ = before_late_;
  while (FormulaCell* current = last_placed_->next) {
    if (current->marks & kVisited) {
      current->marks |= kPlaced;
      last_placed_ = current;
    } else {
      current->marks |= kVisited;
      ForEachLatePrecedent(*current,
                           [this](FormulaCell& precedent) { MoveBeforeCurrent(precedent); });
    }
  }
  if (!pass) return false;

  pass->again.clear();
  std::unordered_map<const FormulaCell*, bool> is_stale;  // Of those met so far.
  for (FormulaCell* formula = before_late_->next; formula; formula = formula->next) {
    const int evaluated_at = pass->evaluated_at[formula];
    bool stale = false;
    ForEachLatePrecedent(*formula, [&](const FormulaCell& precedent) {
      const auto met = is_stale.find(&precedent);
      stale = stale || (met != is_stale.end() &&
                        (met->second || pass->evaluated_at[&precedent] > evaluated_at));
    });
    is_stale.emplace(formula, stale);
    if (stale) pass->again.push_back(formula);
  }
  return !pass->again.empty();
}

void RecalcList::MoveBeforeCurrent(FormulaCell& precedent) {
  if (precedent.marks & kPlaced) return;
  Unlink(precedent);
  LinkAfter(*last_placed_, precedent);
}

}  // namespace qalt
