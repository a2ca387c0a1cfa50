// From Excel's tokens to compiled code.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/byte_reader.h"
#include "files/code_verifier.h"
#include "files/excel/biff.h"
#include "files/excel/formulas/extern_sheet_table.h"
#include "files/excel/formulas/ptg.h"
#include "model/code/code_block.h"

namespace qalt {

// What the indices in a file's tokens stand for.
struct PtgTables {
  ExternSheetTable extern_sheets;
  // For each name of the file, its entry in the workbook's names.
  std::vector<std::optional<int>> names;
  // The task-data sheet counts among the file's sheets, but not among the workbook's.
  std::optional<int> task_sheet;
};

// Translates for the current workbook, which must have all its sheets and names by then.
class PtgReader {
 public:
  PtgReader(Dialect dialect, const PtgTables& tables) : dialect_(dialect), tables_(tables) {}

  // Verified code, borrowed until the next call; equal formulas give equal bytes. Absent, with no
  // error, when the tokens are damaged or hold something that has no counterpart here.
  CodeBlock TranslatePtgsToCode(CellPosition origin, Bytes tokens, FormulaPlace place);

  struct Volatility {
    bool calls = false;   // A function whose result changes without an edit.
    bool marked = false;  // By the program that wrote the file.
  };
  // Of all formulas translated so far.
  Volatility met_volatility() const { return met_volatility_; }

 private:
  bool TranslateToken(Ptg ptg, ByteReader& in);
  bool TranslateOperator(Ptg ptg);
  bool TranslateAttribute(ByteReader& in);
  bool TranslateName(ByteReader& in);
  bool TranslateSheetReference(bool is_area, ByteReader& in);
  bool PushDeletedReference(bool is_area, std::optional<SheetRefOperand> sheets);
  std::optional<SheetRefOperand> ReadSheets(ByteReader& in) const;
  bool TranslateCall(const ExcelFunction* function, std::optional<int> count);
  bool EmitCall(Function function, int count);
  bool GuardBranches(int count);

  AreaOperand ReadCorners(bool is_area, bool holds_offsets, ByteReader& in) const;
  std::optional<int> SheetIndex(int book, int sheet) const;
  int InternText(std::u16string_view text);

  bool TakeOperands(size_t count);
  void Insert(size_t at, Opcode opcode, Bytes operand = {});
  template <typename Operand>
  bool Push(Opcode opcode, const Operand& operand) {
    starts_.push_back(block_.size());
    Insert(block_.size(), opcode, BytesOf(operand));
    return true;
  }

  const Dialect dialect_;
  const PtgTables& tables_;
  std::unordered_map<std::u16string_view, OwnedValue> texts_;  // Each key views its value.
  Volatility met_volatility_;
  CodeOfItsTextCheck code_of_its_text_;

  // Of the formula in hand.
  CellPosition origin_;
  FormulaPlace place_ = FormulaPlace::Cell;
  Volatility volatility_;  // With what was met before.
  std::vector<uint8_t> block_;
  std::vector<size_t> starts_;  // Where the code of each pending operand starts in the block.
};

}  // namespace qalt
