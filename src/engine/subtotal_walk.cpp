// The walk over a range that keeps subtotals from being counted twice.
#include "model/code/code_block.h"
#include "model/grid/range_iterator.h"

namespace qalt {
namespace {

bool CallsSubtotal(const FormulaCell& formula) {
  for (const Token token : PooledCode(formula.code)) {
    if (token.opcode() == Opcode::Call && token.function() == Function::Subtotal) return true;
  }
  return false;
}

}  // namespace

const CellValue* RangeIterator::NextValueForSubtotal() {
  while (const Cell* cell = NextCell()) {
    const CellValue& value = cell->value;
    if (!value.IsFormula() || !CallsSubtotal(*value.formula())) return &value.Result();
  }
  return nullptr;
}

}  // namespace qalt
