// Rewrites every formula of the workbook for one move of cells.
#include "engine/edit/script_pieces.h"
#include "engine/edit/structure.h"
#include "engine/undo_history.h"
#include "model/code/relocation.h"
#include "model/recalc_list.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// Visits the formulas of the recalculation list, adjusts the references that the move affects and
// sets each formula's origin to its new place. When a recorder is present, a formula that needs
// recording is written to it before its first change.
class ReferenceRewriter {
 public:
  explicit ReferenceRewriter(const CellMove& move) : move_(move) {}

  void RewriteAll() {
    for (FormulaCell* formula = CurrentRecalcList().First(); formula; formula = formula->next) {
      Rewrite(*formula);
    }
    CurrentRecalcList().MarkDirty();
    // Leaves the recorded script on the sheet it started from, whichever sheets the formulas were
    // on.
    if (Recorder()) RecordOnSheet(sheet_);
  }

 private:
  void Rewrite(FormulaCell& formula) {
    formula_ = &formula;
    is_captured_ = false;
    const CellPosition at = formula.origin.position();
    // If the cells have already moved, the shift is taken back: with a shift of two rows, a
    // formula now in row 7 was in row 5, and its relative references still count from there.
    const CellPosition before = move_.already_moved ? Shifted(at, -1) : at;
    is_inside_ = formula.origin.sheet == sheet_ && move_.source.Contains(before);
    old_position_ = is_inside_ ? before : at;
    new_position_ = is_inside_ ? Shifted(before, 1) : at;

    // By offset, because the first change may give the formula another block.
    for (token_offset_ = 0; token().opcode() != Opcode::End; token_offset_ += token().size()) {
      const std::optional<ReferenceForm> form = ReferenceFormOf(token().opcode());
      if (!form) continue;
      // Settled before the corners are visited, because a lost first corner replaces the opcode
      // while the second is still to be examined.
      const bool on_sheet = NamesMovingSheet();
      for (int corner = 0; corner < form->corner_count; ++corner) {
        const int offset = form->first_corner_offset + corner * int{sizeof(RefOperand)};
        AdjustReferenceToken(offset, form->deleted, on_sheet, form->corner_count == 1);
      }
    }
    // For a shift of two rows, a formula not yet moved goes from row 5 to row 7, and one already
    // moved stays in row 7.
    formula.origin = CellOrigin::At(new_position_, formula.origin.sheet);
  }

  void AdjustReferenceToken(int operand_offset, Opcode deleted, bool on_sheet, bool is_cell) {
    RefOperand operand = token().operand<RefOperand>(operand_offset);
    const CellPosition cell = ResolveRelativeCellRef(operand, CellOrigin::At(old_position_, 0));
    // A single cell in the source follows the move, but the corner of an area does so only if
    // areas_follow is set.
    const bool follows = on_sheet && move_.source.Contains(cell) && (is_cell || move_.areas_follow);
    const bool loses =
        move_.lost && move_.lost->Contains(cell) && (is_inside_ || !move_.lost_to_moved_only);
    // Following takes precedence over being lost. The token keeps its operands and only changes to
    // its deleted form.
    if (on_sheet && !follows && loses) {
      if (CaptureFormulaForUndo()) token().SetOpcode(deleted);
      return;
    }
    // A relative part travels with its formula by itself.
    CellPosition change;
    for (const Axis axis : kBothAxes) {
      const bool travels = is_inside_ && operand.IsRelative(axis);
      // For a shift of 3 rows, an outside formula's reference into the source changes by 3. In a
      // moved formula, a relative row changes by 0 if its target moves too and by -3 if the target
      // stays.
      change[axis] = (int{follows} - int{travels}) * move_.shift[axis];
    }
    // Without a change the formula is neither recorded nor given its own code.
    if (change == CellPosition{} || !CaptureFormulaForUndo()) return;
    ShiftCellReference(operand, change.row, change.column);
    token().SetOperand(operand, operand_offset);
  }

  // True when the formula's code is now its own to change.
  bool CaptureFormulaForUndo() {
    // Formulas that have already moved with their cells are not recorded here.
    const bool is_recorded = Recorder() && !(is_inside_ && move_.already_moved);
    if (!is_captured_ && is_recorded && !RecordFormula()) return false;
    is_captured_ = true;
    return MakeCodeOwn(*formula_);
  }

  // False, with nothing recorded, when memory runs out: the formula must then stay as it is.
  bool RecordFormula() {
    CodeBuffer& record = *Recorder();
    const int length = record.length();
    const int recorded_sheet = recorded_sheet_;
    if (ErrorStatus::IsOutOfMemory() || !record.Reserve(kRecordRoom)) return false;
    const int sheet = formula_->origin.sheet;
    const int format = CurrentWorkbook().SheetAt(sheet)->GetCell(new_position_).format;
    RecordOnSheet(sheet);
    EmitSetCell(record, old_position_, {CellValue::Formula(formula_), format});
    if (record.KeepWhole(length)) return true;
    // The activation of the sheet was dropped with the record, so the next record must not rely on
    // it.
    recorded_sheet_ = recorded_sheet;
    return false;
  }

  void RecordOnSheet(int sheet) {
    // Consecutive formulas on one sheet share a single activation.
    if (std::exchange(recorded_sheet_, sheet) == sheet) return;
    EmitEdit(*Recorder(), Primitive::ActivateSheet, {sheet});
  }

  bool NamesMovingSheet() const {
    if (!token().IsSheetReference()) return formula_->origin.sheet == sheet_;
    const auto named = token().operand<SheetRefOperand>();
    // A reference that spans several sheets does not follow: one to sheets 1 to 3 stays as it is
    // when cells of sheet 2 move.
    return named.book == 0 && named.first_sheet == sheet_ && named.last_sheet == sheet_;
  }

  // Looked up afresh on each use; a token must not be held across CaptureFormulaForUndo, which may
  // replace the code.
  Token token() const { return Token(PooledCode(formula_->code).first_token() + token_offset_); }

  CellPosition Shifted(CellPosition at, int sign) const {
    return {at.row + sign * move_.shift.row, at.column + sign * move_.shift.column};
  }

  const CellMove& move_;
  const int sheet_ = ActiveSheet().index;
  int recorded_sheet_ = sheet_;  // The one that is active where the recorded script ends.

  // Of the formula being visited.
  FormulaCell* formula_ = nullptr;
  CellPosition old_position_;
  CellPosition new_position_;
  bool is_inside_ = false;
  bool is_captured_ = false;
  int token_offset_ = 0;
};

}  // namespace

void AdjustReferencesForMove(const CellMove& move) { ReferenceRewriter(move).RewriteAll(); }

}  // namespace qalt
