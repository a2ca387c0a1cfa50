/*
 * Turns the postfix tokens of an Excel formula into our own postfix code, in a block that each
 * call builds afresh. The loop cuts out one token's operand at a time, and a translator for that
 * kind of token appends the code. A stack of start offsets stands for the pending operands:
 * constants and references push one, operators and calls fold theirs into one, and a complete
 * formula leaves exactly one. The same offsets show where the branches of an If begin when its
 * jumps are inserted. One failing token gives up the whole formula, and finished code is verified
 * before it is returned.
 */
#include "files/excel/formulas/ptg_reader.h"

#include <algorithm>
#include <cmath>

#include "files/code_verifier.h"
#include "files/excel/biff_strings.h"
#include "files/excel/cell_fields.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// Sizes of whole instructions with their opcode byte, which GuardBranches needs to aim past code
// that is not yet in the block.
constexpr size_t kJumpSize = 1 + OpcodeOperandLength(Opcode::Jump);
constexpr size_t kCallSize = 1 + OpcodeOperandLength(Opcode::Call);

// Of the tokens that can be translated; `rest` follows the token's own byte.
size_t PtgOperandSize(Ptg ptg, Dialect dialect, ByteReader rest) {
  const bool biff8 = dialect == Dialect::Biff8;
  constexpr size_t kByte = sizeof(uint8_t);
  constexpr size_t kWord = sizeof(uint16_t);
  // A row word and a column: 4 bytes in BIFF8, 3 before it.
  const size_t corner = kWord + (biff8 ? kWord : kByte);
  // BIFF8 has one index of 2 bytes; before it, a book word, 8 unused bytes and two sheet words
  // make 14.
  const size_t sheets = biff8 ? kWord : kWord + ptg::kOldSheetPadding + 2 * kWord;
  switch (ptg) {
    case Ptg::String: {
      // The reader is a copy, so taking the length here does not move the caller's place.
      const size_t length = rest.U8();
      return kByte + (dialect == Dialect::Biff5 ? length : XlsUnicodeStringSize(length, rest));
    }
    case Ptg::Error:
    case Ptg::Bool: return kByte;
    case Ptg::Integer:
    case Ptg::Function: return kWord;
    case Ptg::Attribute:
    case Ptg::FunctionVar: return kByte + kWord;
    case Ptg::Number: return sizeof(double);
    case Ptg::Name: return kWord + (biff8 ? ptg::kNamePadding : ptg::kOldNamePadding);
    case Ptg::Ref:
    case Ptg::RefErr:
    case Ptg::RefN: return corner;
    case Ptg::Area:
    case Ptg::AreaErr:
    case Ptg::AreaN: return 2 * corner;
    case Ptg::Ref3d:
    case Ptg::RefErr3d: return sheets + corner;
    case Ptg::Area3d:
    case Ptg::AreaErr3d: return sheets + 2 * corner;
    // Operators have no operand. An unknown token also gets 0, but TranslateOperator then refuses
    // it, so its true size does not matter.
    default: return 0;
  }
}

uint8_t RelativeFlags(uint16_t word) {
  return (word & ptg::kRowRelative ? RefOperand::kRowRelative : 0) |
         (word & ptg::kColumnRelative ? RefOperand::kColumnRelative : 0);
}

// Brings rows of 14 bits to 16: an offset keeps its sign, and a whole column stays whole.
void WidenRows(AreaOperand& area, bool holds_offsets) {
  bool any_offset = false;
  for (RefOperand* corner : {&area.first, &area.second}) {
    // Drops the flag bits that share the word. ReadCorners has copied them to the corner's flags
    // by then.
    corner->row &= ptg::kLastShortRow;
    if (!holds_offsets || !corner->IsRelative(Axis::Rows)) continue;
    any_offset = true;
    // The upper half of the 14-bit range holds negative offsets: 0x3FFF is 16383, and less 16384
    // that is -1.
    if (corner->row >= ptg::kShortRowCount / 2) corner->row -= ptg::kShortRowCount;
  }
  if (!any_offset && area.first.row == 0 && area.second.row == ptg::kLastShortRow) {
    area.second.row = kLastRow;
  }
}

}  // namespace

CodeBlock PtgReader::TranslatePtgsToCode(CellPosition origin, Bytes tokens, FormulaPlace place) {
  origin_ = origin;
  place_ = place;
  // Works on a copy, which goes back to met_volatility_ only on success, so a formula that fails
  // leaves no mark there.
  volatility_ = met_volatility_;
  // The header is reserved now and filled in once the length is known.
  block_.assign(CodeBlock::kHeaderSize, 0);
  starts_.clear();

  ByteReader in(tokens);
  while (!in.AtEnd()) {
    const uint8_t token = in.U8();
    const Ptg ptg = FoldBiffTokenClass(token);
    if (ptg == Ptg::End) break;
    // The operand gets a reader of its own, so a translator may leave bytes unread, such as the
    // padding after a name, and the next token still starts in the right place.
    ByteReader operand(in.Take(PtgOperandSize(ptg, dialect_, in)));
    if (!in.ok() || !TranslateToken(ptg, operand) || !operand.ok()) return {};
  }
  // None left means an empty formula; more than one means that nothing joined them.
  if (starts_.size() != 1) return {};
  Insert(block_.size(), Opcode::End);
  StoreUnaligned(block_.data(), static_cast<uint32_t>(block_.size() - CodeBlock::kHeaderSize));

  const CodeBlock code(block_.data());
  const Workbook& workbook = CurrentWorkbook();
  const CodeLimits limits{.strings = StringPool().slot_count(),
                          .names = workbook.names.size(),
                          .books = workbook.external_books.size()};
  // What another program's code gives that no text of this one reads as, such as a name without
  // a text of its own, is a formula that cannot be translated.
  if (!VerifyFormulaCode(code.code(), limits) || !code_of_its_text_.Passes(code)) return {};
  met_volatility_ = volatility_;
  return code;
}

bool PtgReader::TranslateToken(Ptg ptg, ByteReader& in) {
  switch (ptg) {
    case Ptg::String: return Push(Opcode::String, InternText(DecodeStringU8(dialect_, in)));
    case Ptg::Attribute: return TranslateAttribute(in);
    case Ptg::Error: return Push(Opcode::Error, static_cast<uint16_t>(DecodeError(in.U8())));
    case Ptg::Bool: return Push(Opcode::Bool, in.U8() != 0);
    case Ptg::Integer: return Push(Opcode::Number, static_cast<double>(in.U16()));
    case Ptg::Number: {
      const double number = in.F64();
      // Eight bytes from a file can also hold an infinity or a NaN, which give up the formula.
      return std::isfinite(number) && Push(Opcode::Number, number);
    }
    case Ptg::Function: return TranslateCall(FindExcelFunctionByNumber(in.U16()), std::nullopt);
    case Ptg::FunctionVar: {
      const int count = in.U8();
      return TranslateCall(FindExcelFunctionByNumber(in.U16()), count);
    }
    case Ptg::Name: return TranslateName(in);
    case Ptg::Ref:
    case Ptg::RefN:
    case Ptg::Area:
    case Ptg::AreaN: {
      const bool is_area = ptg == Ptg::Area || ptg == Ptg::AreaN;
      // In a name even the plain Ref and Area hold offsets; in shared formulas and rules only RefN
      // and AreaN do.
      const bool holds_offsets =
          ptg == Ptg::RefN || ptg == Ptg::AreaN || place_ == FormulaPlace::Name;
      const AreaOperand area = ReadCorners(is_area, holds_offsets, in);
      return is_area ? Push(Opcode::LocalAreaRef, area) : Push(Opcode::LocalCellRef, area.first);
    }
    case Ptg::Ref3d:
    case Ptg::Area3d: return TranslateSheetReference(ptg == Ptg::Area3d, in);
    case Ptg::RefErr:
    case Ptg::AreaErr: return PushDeletedReference(ptg == Ptg::AreaErr, std::nullopt);
    case Ptg::RefErr3d:
    case Ptg::AreaErr3d: return PushDeletedReference(ptg == Ptg::AreaErr3d, ReadSheets(in));
    default: return TranslateOperator(ptg);
  }
}

bool PtgReader::TranslateOperator(Ptg ptg) {
  const auto* found = std::ranges::find(ptg::kOperators, ptg, &ptg::Operator::ptg);
  // Folding comes before the opcode is appended. For 1+2 the starts of 1 and 2 shrink to the start
  // of 1, which then stands for the sum.
  if (found == std::end(ptg::kOperators) || !TakeOperands(found->operands)) return false;
  Insert(block_.size(), found->opcode);
  return true;
}

// The jumps of an If are made anew from its arguments, because not every program writes them.
bool PtgReader::TranslateAttribute(ByteReader& in) {
  constexpr uint8_t kKnown = ptg::kVolatile | ptg::kIf | ptg::kSkip | ptg::kSum | ptg::kSpace;
  const uint8_t flags = in.U8();
  if (flags & ~kKnown) return false;
  if (flags & ptg::kVolatile) volatility_.marked = true;
  // The sum flag is a SUM of one argument without a function token. The if, skip and space flags
  // add no code.
  return !(flags & ptg::kSum) || EmitCall(Function::Sum, 1);
}

bool PtgReader::TranslateName(ByteReader& in) {
  const size_t number = in.U16();
  // The file counts names from 1, so name 3 is at names[2] and 0 names nothing.
  if (number == 0 || number > tables_.names.size()) return false;
  const std::optional<int> index = tables_.names[number - 1];
  return index && Push(Opcode::Name, static_cast<uint16_t>(*index));
}

bool PtgReader::TranslateSheetReference(bool is_area, ByteReader& in) {
  const std::optional<SheetRefOperand> sheets = ReadSheets(in);
  if (!sheets) return false;
  SheetRefOperand operand = *sheets;
  operand.kind = is_area ? ValueKind::SheetAreaRef : ValueKind::SheetCellRef;
  // No 3-D token is set apart for offsets, so the place alone decides.
  operand.area = ReadCorners(is_area, place_ != FormulaPlace::Cell, in);
  return Push(is_area ? Opcode::SheetAreaRef : Opcode::SheetCellRef, operand);
}

// Their cells are gone, and what remains of them is whether they lay on other sheets.
bool PtgReader::PushDeletedReference(bool is_area, std::optional<SheetRefOperand> sheets) {
  if (!sheets) {
    return is_area ? Push(Opcode::DeletedAreaRef, AreaOperand{})
                   : Push(Opcode::DeletedCellRef, RefOperand{});
  }
  sheets->kind = is_area ? ValueKind::SheetAreaRef : ValueKind::SheetCellRef;
  return Push(is_area ? Opcode::DeletedSheetAreaRef : Opcode::DeletedSheetCellRef, *sheets);
}

// The book and sheets of a 3-D reference. Nothing when they are not all there.
std::optional<SheetRefOperand> PtgReader::ReadSheets(ByteReader& in) const {
  ExternSheetTable::Triple named{};
  if (dialect_ == Dialect::Biff8) {
    const size_t index = in.U16();
    const std::optional<int> book = tables_.extern_sheets.GetBook(index);
    if (!book) return std::nullopt;
    named = tables_.extern_sheets.triples()[index];
    named.book = *book;
  } else {
    // In the old dialects a negative word stands for the workbook itself; references to other
    // files are not translated.
    const bool is_own_book = in.I16() < 0;
    if (!is_own_book) return std::nullopt;
    in.Skip(ptg::kOldSheetPadding);
    // Members are initialized in order, so the first sheet is read before the last.
    named = {.book = 0, .first_sheet = in.U16(), .last_sheet = in.U16()};
  }
  const std::optional<int> first = SheetIndex(named.book, named.first_sheet);
  const std::optional<int> last = SheetIndex(named.book, named.last_sheet);
  if (!first || !last) return std::nullopt;
  return SheetRefOperand{.book = static_cast<uint8_t>(named.book),
                         .first_sheet = static_cast<uint8_t>(std::min(*first, *last)),
                         .last_sheet = static_cast<uint8_t>(std::max(*first, *last))};
}

// Nothing for a sheet that was deleted, or that an operand cannot name.
std::optional<int> PtgReader::SheetIndex(int book, int sheet) const {
  // Sheets behind the task-data sheet move down by one. If that is sheet 2, then 1 stays 1, 2
  // gives nothing and 3 becomes 2.
  if (book == 0 && tables_.task_sheet) {
    if (sheet == *tables_.task_sheet) return std::nullopt;
    if (sheet > *tables_.task_sheet) --sheet;
  }
  const bool exists = sheet <= kLastOperandIndex && CurrentWorkbook().GetBookSheet(book, sheet);
  return exists ? std::optional(sheet) : std::nullopt;
}

// A cell has zeros for its second corner.
AreaOperand PtgReader::ReadCorners(bool is_area, bool holds_offsets, ByteReader& in) const {
  AreaOperand area;
  RefOperand* const both[] = {&area.first, &area.second};
  const std::span corners(both, is_area ? 2 : 1);
  // The tokens hold both rows before the first column, hence two loops.
  for (RefOperand* corner : corners) corner->row = in.U16();
  for (RefOperand* corner : corners) {
    const uint16_t column = dialect_ == Dialect::Biff8 ? in.U16() : in.U8();
    corner->column = static_cast<uint8_t>(column);
    // The old dialects keep the flags in the row word, so this must come before WidenRows masks
    // it.
    corner->flags = RelativeFlags(dialect_ == Dialect::Biff8 ? column : corner->row);
  }
  if (dialect_ != Dialect::Biff8) WidenRows(area, holds_offsets);
  if (holds_offsets) return area;
  for (RefOperand* corner : corners) {
    if (corner->IsRelative(Axis::Rows)) MakeRefRowRelative(*corner, origin_.row);
    if (corner->IsRelative(Axis::Columns)) MakeRefColumnRelative(*corner, origin_.column);
  }
  return area;
}

bool PtgReader::TranslateCall(const ExcelFunction* function, std::optional<int> count) {
  return function && EmitCall(function->function, count.value_or(function->ImpliedArgumentCount()));
}

// Whether the function takes that many arguments is left to the verifier.
bool PtgReader::EmitCall(Function function, int count) {
  const bool is_if = function == Function::If;
  // The order matters: GuardBranches needs the start of each argument, and TakeOperands keeps the
  // first alone.
  if ((is_if && !GuardBranches(count)) || !TakeOperands(count)) return false;
  const FunctionIndex index(function);
  volatility_.calls |= index.IsVolatile();
  Insert(block_.size(), Opcode::Call, BytesOf(index.value()));
  // The bias tells an If with jumps from a plain count, and PtgWriter takes it off again.
  block_.push_back(static_cast<uint8_t>(is_if ? count + kCompiledIfBias : count));
  return true;
}

// Puts the jumps around the branches of the If whose call comes next, as the compiler does. It
// works from the back, so that no insertion moves a place that is yet to be used.
bool PtgReader::GuardBranches(int count) {
  if (count < 2 || count > 3 || starts_.size() < static_cast<size_t>(count)) return false;
  const size_t* const starts = &starts_[starts_.size() - count];
  // Distances are signed 16-bit numbers, and this sum is at least as long as what any one of the
  // jumps passes.
  if (block_.size() - starts[1] + 2 * kJumpSize + kCallSize > INT16_MAX) return false;

  const auto insert_jump = [&](size_t at, Opcode jump, size_t skipped) {
    Insert(at, jump, BytesOf(static_cast<int16_t>(kJumpSize + skipped - JumpBase(jump))));
  };
  const size_t true_end = count == 3 ? starts[2] : block_.size();
  if (count == 3) insert_jump(block_.size(), Opcode::Jump, kCallSize);
  // With three arguments the block already holds the jump behind the false branch. For a false
  // branch of 5 bytes this one passes 5 + kJumpSize + kCallSize, the last for the call that
  // EmitCall has still to append.
  insert_jump(true_end, Opcode::Jump, block_.size() - true_end + kCallSize);
  // A false condition passes the true branch and the jump behind it, then lands on the false
  // branch, or on the call if there is none. Later entries of starts_ are not corrected, but
  // TakeOperands drops them next.
  insert_jump(starts[1], Opcode::JumpIfFalse, true_end - starts[1] + kJumpSize);
  return true;
}

// Equal texts share one entry, so equal formulas get the same string index.
int PtgReader::InternText(std::u16string_view text) {
  if (const auto found = texts_.find(text); found != texts_.end()) {
    return found->second->string_index();
  }
  OwnedValue value = OwnedValue::Text(text);
  if (!value->IsText()) return kNoBlob;
  // The key must view the value's own characters, because `text` may belong to a temporary.
  const std::u16string_view key = value->GetString();
  return texts_.emplace(key, std::move(value)).first->second->string_index();
}

// Replaces the last operands by the one that the next token makes of them.
bool PtgReader::TakeOperands(size_t count) {
  if (starts_.size() < count) return false;
  // With starts 4, 13 and 22, a count of 2 leaves 4 and 13. A count of 0, as for PI(), pushes a
  // new start at the end of the block.
  starts_.resize(starts_.size() - count + 1, block_.size());
  return true;
}

void PtgReader::Insert(size_t at, Opcode opcode, Bytes operand) {
  block_.insert(block_.begin() + at, static_cast<uint8_t>(opcode));
  block_.insert(block_.begin() + at + 1, operand.begin(), operand.end());
}

}  // namespace qalt
