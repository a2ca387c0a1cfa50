// From compiled code to Excel's tokens.
#pragma once

#include <optional>
#include <vector>

#include "files/byte_writer.h"
#include "files/excel/biff.h"
#include "files/excel/formulas/extern_sheet_table.h"
#include "files/excel/formulas/ptg.h"
#include "model/code/code_block.h"

namespace qalt {

// Which of Excel 95's EXTERNSHEET records names the sheet, counting from 1. The first sheet comes
// last, so that every other has its own index for a number: Gnumeric takes the one for the other.
int OldExternSheetNumber(int sheet);

// Translates code of the current workbook.
class PtgWriter {
 public:
  explicit PtgWriter(Dialect dialect) : dialect_(dialect) {}

  // In BIFF8, all code must pass through here before any is translated.
  void EnterSheetReferences(CodeBlock code);
  const ExternSheetTable& extern_sheets() const { return extern_sheets_; }

  // The tokens, borrowed until the next call. None when there is no code, or when it holds
  // something that the dialect cannot express, which is noted as a loss of the save. Only a cell's
  // code has an origin.
  Bytes TranslateCodeToPtgs(CellPosition origin, CodeBlock code, FormulaPlace place);
  // The same for a cell, with the error constant #N/A for what cannot be translated.
  Bytes TranslateCell(CellPosition at, const FormulaCell& formula);

 private:
  struct PendingJump {
    const uint8_t* target;  // In the code.
    size_t at;              // Of its attribute.
    bool is_skip;
  };

  Bytes Translate(CellPosition origin, CodeBlock code, FormulaPlace place);
  bool TranslateToken(Token token);
  bool TranslateOperator(Opcode opcode);
  bool TranslateCall(Token call);
  bool TranslateSheetReference(const SheetRefOperand& operand, bool is_area);
  bool WriteCorners(const AreaOperand& area, bool is_area);
  void WriteDeletedReference(const std::optional<SheetRefOperand>& sheets, bool is_area);
  // Always false, for the formula fails with it.
  bool LoseReference();
  void LandJumps(const uint8_t* target);

  ByteWriter& PushConstant(Ptg ptg);
  ByteWriter& PushClassed(Ptg ptg);
  void SetClass(std::optional<size_t> at, TokenClass token_class);

  const Dialect dialect_;
  ExternSheetTable extern_sheets_;

  // Of the formula in hand.
  CellPosition origin_;
  FormulaPlace place_ = FormulaPlace::Cell;
  ByteWriter out_;
  // For each pending operand, where the token that yields it is, if that may be a reference.
  std::vector<std::optional<size_t>> operands_;
  std::vector<PendingJump> jumps_;
  bool lost_reference_ = false;  // Which the save tells of as such.
};

}  // namespace qalt
