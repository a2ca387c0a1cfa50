/*
 * Writes compiled formulas as Excel tokens, into a buffer that the next translation clears. A list
 * of pending operands keeps where each one's token stands while its class can still change:
 * references start as values, and the call that consumes them sets the class that Excel expects.
 * Jumps become attributes whose distances are patched when the loop reaches their targets. In
 * BIFF8, EnterSheetReferences must have gone over the code beforehand, since translation looks
 * sheets up and adds none. A formula that cannot be written gives no bytes.
 */
#include "files/excel/formulas/ptg_writer.h"

#include <algorithm>

#include "files/excel/biff_strings.h"
#include "files/save_losses.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// Leaves room in a record for the longest that stands before a cell's or a name's tokens.
constexpr size_t kMaxTokensSize = biff::kMaxBodySize - 528;
// The token byte, the flag byte and the word for the distance.
constexpr size_t kAttributeSize = 4;

// Nothing when one of the sheets does not exist.
std::optional<ExternSheetTable::Triple> TripleOf(const SheetRefOperand& operand) {
  const ReferenceArea sheets{operand.book, operand.first_sheet, operand.last_sheet, {}};
  if (!CurrentWorkbook().IsAreaSheetValid(sheets)) return std::nullopt;
  // A span into another file is kept in the order typed, and Excel wants the lower sheet first.
  const auto [first, last] = std::minmax(operand.first_sheet, operand.last_sheet);
  return {{operand.book, first, last}};
}

// The inverse of the reader's function of this name: from our operand's flags to the bits in
// Excel's word.
uint16_t RelativeFlags(RefOperand operand) {
  return (operand.IsRelative(Axis::Rows) ? ptg::kRowRelative : 0) |
         (operand.IsRelative(Axis::Columns) ? ptg::kColumnRelative : 0);
}

// A row or an offset in 14 bits, if it fits.
std::optional<int> ShortRow(int row, bool is_offset) {
  // An offset may run from -8192 to 8191, a position from 0 to 16383. An offset of -1 gives 8191
  // here and passes; the mask makes it 0x3FFF, which PtgReader takes for -1 again. Position 20000
  // gives nothing.
  const int from_lowest = is_offset ? static_cast<int16_t>(row) + ptg::kShortRowCount / 2 : row;
  if (from_lowest < 0 || from_lowest > ptg::kLastShortRow) return std::nullopt;
  return row & ptg::kLastShortRow;
}

}  // namespace

// The number is written negated, and 0 has no negative, so the sheet count stands in for it. With
// three sheets, sheet 0 gives 3 and sheet 1 gives 1.
int OldExternSheetNumber(int sheet) { return sheet == 0 ? CurrentWorkbook().sheet_count() : sheet; }

void PtgWriter::EnterSheetReferences(CodeBlock code) {
  for (const Token token : code) {
    if (!token.IsSheetReference() && !token.IsDeletedSheetReference()) continue;
    // Sheets that do not exist are passed over. A deleted reference may still have its sheets, so
    // it is entered like a live one.
    if (const auto triple = TripleOf(token.operand<SheetRefOperand>())) {
      extern_sheets_.Add(*triple, /*search=*/true);
    }
  }
}

Bytes PtgWriter::TranslateCodeToPtgs(CellPosition origin, CodeBlock code, FormulaPlace place) {
  // LoseReference sets this after noting the loss itself, which keeps one formula from being noted
  // twice.
  lost_reference_ = false;
  const Bytes tokens = Translate(origin, code, place);
  // A rule's formulas are told of apart, and so are references.
  if (tokens.empty() && code && place != FormulaPlace::Rule && !lost_reference_) {
    SaveLosses::Note(SaveLosses::Kind::Formulas);
  }
  return tokens;
}

Bytes PtgWriter::Translate(CellPosition origin, CodeBlock code, FormulaPlace place) {
  origin_ = origin;
  place_ = place;
  out_.Clear();
  operands_.clear();
  jumps_.clear();

  for (const Token token : code) {
    if (!TranslateToken(token)) return {};
    // A jump may aim just behind this token, so it is landed before the next token is written.
    if (!jumps_.empty()) LandJumps(token.address() + token.size());
  }
  // A jump still pending aims at a place that the loop did not come to after it, such as one
  // further back.
  if (operands_.size() != 1 || !jumps_.empty() || out_.size() > kMaxTokensSize) return {};

  // A name, or the source of a list, that is one reference stands for its cells.
  if (place != FormulaPlace::Cell && operands_[0] == 0U) SetClass(0, TokenClass::Reference);
  // The bytes belong to out_ and last until it is cleared again.
  return out_.bytes();
}

Bytes PtgWriter::TranslateCell(CellPosition at, const FormulaCell& formula) {
  const Bytes tokens = TranslateCodeToPtgs(at, PooledCode(formula.code), FormulaPlace::Cell);
  // A cell whose formula has no tokens gets the constant #N/A instead. Clear first drops what the
  // failed translation left in the buffer.
  return tokens.empty() ? out_.Clear().Put(Ptg::Error).U8(static_cast<int>(ErrorValue::NA)).bytes()
                        : tokens;
}

bool PtgWriter::TranslateToken(Token token) {
  // A rule's relative references count from whichever cell is checked.
  const bool as_offsets = place_ == FormulaPlace::Rule;
  switch (token.opcode()) {
    case Opcode::Number:
    // A date is written as a plain number.
    case Opcode::DateTime: PushConstant(Ptg::Number).F64(token.operand<double>()); return true;
    case Opcode::String: {
      // A constant holds so many characters, and a longer text is joined from pieces.
      const std::u16string_view text = StringPool().Text(token.operand<int32_t>());
      WriteStringU8(dialect_, text.substr(0, UINT8_MAX), PushConstant(Ptg::String));
      // 600 characters give pieces of 255, 255 and 90, with a Concat after the second and the
      // third. These go to out_ directly, because the whole text is one operand and has been
      // pushed already.
      for (size_t at = UINT8_MAX; at < text.size(); at += UINT8_MAX) {
        WriteStringU8(dialect_, text.substr(at, UINT8_MAX), out_.Put(Ptg::String));
        out_.Put(Ptg::Concat);
      }
      return true;
    }
    case Opcode::Error: PushConstant(Ptg::Error).U8(token.operand<uint8_t>()); return true;
    case Opcode::Bool: PushConstant(Ptg::Bool).U8(token.operand<uint8_t>() != 0); return true;
    case Opcode::Name:
      // The file counts names from 1, so our entry 2 is written as 3.
      PushClassed(Ptg::Name)
          .U16(token.operand<uint16_t>() + 1)
          .Zeros(dialect_ == Dialect::Biff8 ? ptg::kNamePadding : ptg::kOldNamePadding);
      return true;
    case Opcode::LocalCellRef:
      PushClassed(as_offsets ? Ptg::RefN : Ptg::Ref);
      return WriteCorners({.first = token.operand<RefOperand>()}, false);
    case Opcode::LocalAreaRef:
      PushClassed(as_offsets ? Ptg::AreaN : Ptg::Area);
      return WriteCorners(token.operand<AreaOperand>(), true);
    case Opcode::SheetCellRef:
    case Opcode::SheetAreaRef:
      return TranslateSheetReference(token.operand<SheetRefOperand>(),
                                     token.opcode() == Opcode::SheetAreaRef);
    case Opcode::DeletedCellRef:
    case Opcode::DeletedAreaRef:
      WriteDeletedReference(std::nullopt, token.opcode() == Opcode::DeletedAreaRef);
      return true;
    case Opcode::DeletedSheetCellRef:
    case Opcode::DeletedSheetAreaRef:
      WriteDeletedReference(token.operand<SheetRefOperand>(),
                            token.opcode() == Opcode::DeletedSheetAreaRef);
      return true;
    case Opcode::Jump:
    case Opcode::JumpIfFalse: {
      const bool is_skip = token.opcode() == Opcode::Jump;
      // The target is an address in the compiled code. The distance stays 0 until LandJumps knows
      // how many bytes the tokens in between take.
      jumps_.push_back({token.address() + token.JumpDistance(), out_.size(), is_skip});
      out_.Put(Ptg::Attribute).U8(is_skip ? ptg::kSkip : ptg::kIf).U16(0);
      return true;
    }
    case Opcode::Call: return TranslateCall(token);
    default: return TranslateOperator(token.opcode());
  }
}

bool PtgWriter::TranslateOperator(Opcode opcode) {
  const auto* found = std::ranges::find(ptg::kOperators, opcode, &ptg::Operator::opcode);
  if (found == std::end(ptg::kOperators) || std::ssize(operands_) < found->operands) return false;
  // The operand inside stays as it was, so it can still get its class from the call around it: the
  // area in SUM((A1:B2)) becomes a reference.
  if (opcode == Opcode::Parentheses) {
    out_.Put(found->ptg);
  } else {
    // The operands leave the list with the value class that they were written with, and the result
    // has no class of its own.
    operands_.resize(operands_.size() - found->operands);
    PushConstant(found->ptg);
  }
  return true;
}

bool PtgWriter::TranslateCall(Token call) {
  const ExcelFunction* function = FindExcelFunction(call.function());
  int count = call.argument_count();
  // A count of 3 + kCompiledIfBias comes out as 3, and a plain count is left alone.
  if (call.function() == Function::If && count > kCompiledIfBias) count -= kCompiledIfBias;
  if (!function || std::ssize(operands_) < count) return false;

  const size_t first = operands_.size() - count;
  // Must come before the operands leave the list. In VLOOKUP(A1,B1:C9,2) the classes are kVRV: A1
  // stays a value, 0x44, the area turns from 0x45 to 0x25, and the 2 has no class to set.
  for (int index = 0; index < count; ++index) {
    SetClass(operands_[first + index], function->ClassOfArgument(index));
  }
  operands_.resize(first);
  if (function->HasVariableArgumentCount()) {
    PushClassed(Ptg::FunctionVar).U8(count).U16(function->number);
  } else {
    PushClassed(Ptg::Function).U16(function->number);
  }
  // Such a call stays a value, even where the call around it asks for a reference.
  if (!function->MayReturnReference()) operands_.back().reset();
  return true;
}

bool PtgWriter::TranslateSheetReference(const SheetRefOperand& operand, bool is_area) {
  const std::optional<ExternSheetTable::Triple> triple = TripleOf(operand);
  if (!triple) return false;
  PushClassed(is_area ? Ptg::Area3d : Ptg::Ref3d);
  if (dialect_ == Dialect::Biff8) {
    const std::optional<int> index = extern_sheets_.Find(*triple);
    if (!index) return false;
    out_.U16(*index);
  } else {
    // In the old dialects only references within the workbook are written; one to another file is
    // noted as lost.
    if (triple->book != 0) return LoseReference();
    // Any negative number means this workbook, and in Excel 95 it also names the first sheet.
    out_.U16(dialect_ == Dialect::Biff5 ? -OldExternSheetNumber(triple->first_sheet) : -1);
    out_.Zeros(ptg::kOldSheetPadding).U16(triple->first_sheet).U16(triple->last_sheet);
  }
  return WriteCorners(operand.area, is_area);
}

// On other sheets where the sheets are still there and the dialect can name them, else on the sheet
// of the formula: its cells are gone either way.
void PtgWriter::WriteDeletedReference(const std::optional<SheetRefOperand>& sheets, bool is_area) {
  const bool biff8 = dialect_ == Dialect::Biff8;
  // Pocket gets no triple and so ends in the form without sheets, as does a reference whose sheets
  // are gone.
  const std::optional<ExternSheetTable::Triple> triple =
      sheets && dialect_ != Dialect::Pocket ? TripleOf(*sheets) : std::nullopt;
  const std::optional<int> index = triple && biff8 ? extern_sheets_.Find(*triple) : std::nullopt;
  if (biff8 && index) {
    PushClassed(is_area ? Ptg::AreaErr3d : Ptg::RefErr3d).U16(*index);
  } else if (!biff8 && triple && triple->book == 0) {
    PushClassed(is_area ? Ptg::AreaErr3d : Ptg::RefErr3d)
        .U16(-OldExternSheetNumber(triple->first_sheet))
        .Zeros(ptg::kOldSheetPadding)
        .U16(triple->first_sheet)
        .U16(triple->last_sheet);
  } else {
    PushClassed(is_area ? Ptg::AreaErr : Ptg::RefErr);
  }
  // The corners mean nothing here but must have their full size, 4 bytes each in BIFF8 and 3
  // before it, or the next token would be read from the wrong place.
  const size_t corner = sizeof(uint16_t) + (biff8 ? sizeof(uint16_t) : sizeof(uint8_t));
  out_.Zeros((is_area ? 2 : 1) * corner);
}

// Outside a cell the origin is A1, so an offset resolves to itself.
bool PtgWriter::WriteCorners(const AreaOperand& area, bool is_area) {
  const RefOperand both[] = {area.first, area.second};
  const std::span corners(both, is_area ? 2 : 1);
  const bool biff8 = dialect_ == Dialect::Biff8;
  // The last row of a whole column does not fit in 14 bits, and ShortRow would refuse it. It is
  // recognised here and masked instead, and PtgReader widens it back.
  const bool whole_columns = is_area && ResolveTokenRow(area.first, origin_.row) == 0 &&
                             ResolveTokenRow(area.second, origin_.row) == kLastRow;

  for (const RefOperand corner : corners) {
    const int row = ResolveTokenRow(corner, origin_.row);
    if (biff8) {
      out_.U16(row);
      continue;
    }
    // In a cell even a relative row has been resolved to a position; elsewhere it is a signed
    // offset, with half the reach in either direction.
    const bool is_offset = place_ != FormulaPlace::Cell && corner.IsRelative(Axis::Rows);
    const std::optional<int> short_row =
        whole_columns ? row & ptg::kLastShortRow : ShortRow(row, is_offset);
    if (!short_row) return LoseReference();
    out_.U16(*short_row | RelativeFlags(corner));
  }
  // Columns follow once all rows are out. The flags go with the column word in BIFF8 and with the
  // row word before it, where a column is a single byte.
  for (const RefOperand corner : corners) {
    const int column = ResolveTokenColumn(corner, origin_.column);
    biff8 ? out_.U16(column | RelativeFlags(corner)) : out_.U8(column);
  }
  return true;
}

// Returns false so that a caller can note the loss and give up in one statement.
bool PtgWriter::LoseReference() {
  SaveLosses::Note(SaveLosses::Kind::References);
  lost_reference_ = true;
  return false;
}

// Points the attributes whose jumps lead to `target` at the next token to be written.
void PtgWriter::LandJumps(const uint8_t* target) {
  // Several jumps can land at one place. For an attribute at 10 and the next token at 30, 30 - 10
  // - 4 gives 16 for an If and 15 for a skip.
  std::erase_if(jumps_, [&](const PendingJump& jump) {
    if (jump.target != target) return false;
    // A skip counts one byte less than it passes.
    const size_t distance = out_.size() - jump.at - kAttributeSize - jump.is_skip;
    out_.PatchAt(jump.at + kAttributeSize - sizeof(uint16_t), static_cast<uint16_t>(distance));
    return true;
  });
}

ByteWriter& PtgWriter::PushConstant(Ptg ptg) {
  // An empty entry is an operand whose token has no class, and SetClass passes it over.
  operands_.emplace_back();
  return out_.Put(ptg);
}

ByteWriter& PtgWriter::PushClassed(Ptg ptg) {
  // Recorded before the write, so that the offset is that of the token byte itself. Ref, 0x24,
  // goes out as 0x44.
  operands_.emplace_back(out_.size());
  return out_.U8(WithTokenClass(static_cast<uint8_t>(ptg), TokenClass::Value));
}

void PtgWriter::SetClass(std::optional<size_t> at, TokenClass token_class) {
  if (at) out_.PatchAt(*at, WithTokenClass(out_.bytes()[*at], token_class));
}

}  // namespace qalt
