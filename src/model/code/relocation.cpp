#include "model/code/relocation.h"

#include "model/code/reference_operand.h"

namespace qalt {
namespace {

// Whether the operand, read at `to`, still names a cell that it named at `from` when offsets
// could run past the sheet's edges.
bool StaysOnSheet(RefOperand operand, CellPosition from, CellPosition to) {
  const CellPosition named = ResolveRelativeCellRef(operand, CellOrigin::At(from, 0));
  for (const Axis axis : kBothAxes) {
    if (!operand.IsRelative(axis)) continue;
    const int moved = named[axis] + to[axis] - from[axis];
    if (moved < 0 || moved > LastLine(axis)) return false;
  }
  return true;
}

}  // namespace

std::optional<ReferenceForm> ReferenceFormOf(Opcode opcode) {
  constexpr int kAfterSheets = offsetof(SheetRefOperand, area);
  switch (opcode) {
    case Opcode::LocalCellRef: return ReferenceForm{Opcode::DeletedCellRef, 1, 0};
    case Opcode::LocalAreaRef: return ReferenceForm{Opcode::DeletedAreaRef, 2, 0};
    case Opcode::SheetCellRef: return ReferenceForm{Opcode::DeletedSheetCellRef, 1, kAfterSheets};
    case Opcode::SheetAreaRef: return ReferenceForm{Opcode::DeletedSheetAreaRef, 2, kAfterSheets};
    default: return std::nullopt;
  }
}

bool MakeCodeOwn(FormulaCell& formula) {
  if (CodePool().ReferenceCount(formula.code) == 1) return true;
  const int copy = OwnedCode(PooledCode(formula.code)).MoveToPool();
  if (copy == kNoBlob) return false;
  ReleaseCode(std::exchange(formula.code, copy));
  return true;
}

void RelocateCopiedFormula(FormulaCell& formula, CellPosition from) {
  const CellPosition to = formula.origin.position();
  if (to == from) return;
  // By offset, because the first change may give the formula another block.
  for (int offset = 0;;) {
    const Token token(PooledCode(formula.code).first_token() + offset);
    if (token.opcode() == Opcode::End) return;
    const int size = token.size();
    if (const std::optional<ReferenceForm> form = ReferenceFormOf(token.opcode())) {
      bool stays = true;
      for (int corner = 0; corner < form->corner_count; ++corner) {
        const int at = form->first_corner_offset + corner * int{sizeof(RefOperand)};
        stays = stays && StaysOnSheet(token.operand<RefOperand>(at), from, to);
      }
      if (!stays) {
        if (!MakeCodeOwn(formula)) return;
        Token(PooledCode(formula.code).first_token() + offset).SetOpcode(form->deleted);
      }
    }
    offset += size;
  }
}

}  // namespace qalt
