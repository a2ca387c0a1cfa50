/*
 * Turns compiled postfix code back into formula text. The tokens are taken from last to first, and
 * every piece of text is appended reversed to one buffer, which Write turns round at the end.
 * Comparison down to Primary form a recursive descent from the loosest operators to single
 * operands; each call takes the tokens of one whole operand off the end of the list and leaves the
 * next one on top. Failure needs no checks in the callers: GiveUp empties the list and closes the
 * buffer, so the loops see Opcode::End and unwind.
 */
#include "engine/text/formula_text.h"

#include <algorithm>

#include "engine/compile/operator_syntax.h"
#include "engine/function_table.h"
#include "engine/text/display_format.h"
#include "engine/text/reference_text.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/scoped_value.h"
#include "model/foundation/text.h"
#include "model/workbook.h"

namespace qalt {
namespace {

// Whether digits just before this text, given last character first, would be read as the start
// of a date.
bool WouldCompleteDate(std::u16string_view reversed) {
  // With "/" as the separator, the text "/4/2" gives true: a separator, at least one digit, then
  // another separator. The text "/2" gives false, because the digits run to the end of the text.
  // Both separators must be there, so a single division is left alone.
  const char16_t separator = CurrentLocale().date_separator;
  if (!reversed.ends_with(separator)) return false;
  const auto digits = reversed.rbegin() + 1;
  const auto after_digits = std::find_if_not(digits, reversed.rend(), IsDigit);
  return after_digits != digits && after_digits != reversed.rend() && *after_digits == separator;
}

}  // namespace

std::u16string FormulaTextWriter::Write(CodeBlock code, CellOrigin origin, size_t max_length) {
  FormulaTextWriter writer(code, origin, max_length);
  writer.Comparison();
  // Tokens left over mean that the code held more than one operand. The code 1 2 writes "2" and
  // leaves the 1, so the result is "=!!Err2" and not "=2".
  if (!writer.tokens_.empty()) writer.GiveUp();
  if (writer.is_too_complex_) return {};
  std::u16string text = u"=";
  return text.append(writer.reversed_.rbegin(), writer.reversed_.rend());
}

FormulaTextWriter::FormulaTextWriter(CodeBlock code, CellOrigin origin, size_t max_length)
    : origin_(origin), max_length_(max_length) {
  // The copy lets the walk look at the last token and pop it, while the code block itself stays as
  // it is.
  for (const Token token : code) {
    // The jumps of a compiled If have no text.
    if (!token.IsIfJump()) tokens_.push_back(token);
  }
}

void FormulaTextWriter::Comparison() {
  Chain(Precedence::Comparison, &FormulaTextWriter::Concatenation);
}
void FormulaTextWriter::Concatenation() {
  Chain(Precedence::Concatenation, &FormulaTextWriter::Additive);
}
void FormulaTextWriter::Additive() {
  Chain(Precedence::Additive, &FormulaTextWriter::Multiplicative);
}
void FormulaTextWriter::Multiplicative() {
  Chain(Precedence::Multiplicative, &FormulaTextWriter::Power);
}
void FormulaTextWriter::Power() { Chain(Precedence::Power, &FormulaTextWriter::Percent); }

// Writes operators of one level, grouped from the left. For 8 3 - 2 - it pops the last minus,
// writes 2 and "-", finds the next minus on top, writes 3 and "-", and ends with 8: "8-3-2". The
// right operand is written by the next tighter level. In 8 3 2 - - the second minus therefore
// falls through to Primary, which gives "8-(3-2)".
void FormulaTextWriter::Chain(Precedence level, void (FormulaTextWriter::*operand)()) {
  while (const BinaryOperator* op = FindOperator(opcode())) {
    // A tighter operator is taken up further down the descent. A looser one also passes down,
    // until Primary puts it in parentheses.
    if (op->level != level) break;
    PrevToken();
    (this->*operand)();
    Prepend(op->text);
  }
  (this->*operand)();
}

// The sign stands after its operand, so it is written first. Percent takes a signed operand: 5
// Negate Percent gives "-5%", while 5 Percent Negate reaches Primary with the percent still on top
// and gives "-(5%)".
void FormulaTextWriter::Percent() {
  while (opcode() == Opcode::Percent) {
    PrevToken();
    Prepend(u"%");
  }
  Unary();
}

void FormulaTextWriter::Unary() {
  // Every cycle of the recursion passes here.
  const ScopedValue deeper(depth_, depth_ + 1);
  // The test comes before any further descent, so endlessly nested code ends here and not with an
  // exhausted call stack. The outermost operand has depth 1, so the 1000th level is refused.
  if (depth_ > kMaxDepth) return TooComplex();
  const Opcode sign = opcode();
  if (sign != Opcode::Negate && sign != Opcode::UnaryPlus) return Primary();
  PrevToken();
  Unary();
  Prepend(sign == Opcode::Negate ? u"-" : u"+");
}

void FormulaTextWriter::Primary() {
  // An operator with too few operands ends here, as does every operand asked for after GiveUp has
  // emptied the list.
  if (tokens_.empty()) return GiveUp();
  // A copy, because PrevToken destroys the list's own token while its operand is still needed.
  const Token token = tokens_.back();
  // Other programs' files may leave out the parentheses that the order of the operators needs.
  if (FindOperator(token.opcode()) || token.opcode() == Opcode::Percent) return Parenthesized();

  // The token is removed only now. An operator that needs parentheses must still be on top when
  // Parenthesized starts again at Comparison.
  PrevToken();
  switch (token.opcode()) {
    case Opcode::Number: return Number(ExactNumberText(token.operand<double>()));
    case Opcode::Int32: return Number(IntToText(token.operand<int32_t>()));
    case Opcode::DateTime: return Prepend(ExactDateText(token.operand<double>()));
    case Opcode::Error: return Prepend(ErrorValueText(ErrorValue{token.operand<uint8_t>()}));
    case Opcode::Bool: return Prepend(CellValue::Logical(token.operand<uint8_t>()).ToText());
    case Opcode::String: return Prepend(QuoteText(StringPool().Text(token.operand<int32_t>())));
    case Opcode::LocalCellRef: return Prepend(CornerText(token.operand<RefOperand>()));
    case Opcode::LocalAreaRef: return Prepend(AreaText(token.operand<AreaOperand>()));
    case Opcode::SheetCellRef:
    case Opcode::SheetAreaRef: {
      // No text names a sheet that is not there, and the reference gives !!Ref as that does.
      const auto& operand = token.operand<SheetRefOperand>();
      const Workbook& workbook = CurrentWorkbook();
      if (!workbook.GetBookSheet(operand.book, operand.first_sheet) ||
          !workbook.GetBookSheet(operand.book, operand.last_sheet)) {
        return Prepend(ErrorValueText(ErrorValue::Ref));
      }
      const bool is_cell = token.opcode() == Opcode::SheetCellRef;
      return Prepend(SheetPrefixText(operand) +
                     (is_cell ? CornerText(operand.area.first) : AreaText(operand.area)));
    }
    case Opcode::DeletedCellRef:
    case Opcode::DeletedAreaRef:
    case Opcode::DeletedSheetCellRef:
    case Opcode::DeletedSheetAreaRef: return Prepend(ErrorValueText(ErrorValue::Ref));
    case Opcode::Parentheses: return Parenthesized();
    case Opcode::Call: return Call(token);
    case Opcode::Name: {
      const NameTable& names = CurrentWorkbook().names;
      const int index = token.operand<uint16_t>();
      return names.HasIndex(index) ? Prepend(BuiltinNameText(names[index].name)) : GiveUp();
    }
    default: return GiveUp();
  }
}

// Between parentheses the descent starts again at the loosest level, so the operators inside need
// no parentheses of their own at the outset.
void FormulaTextWriter::Parenthesized() {
  Prepend(u")");
  Comparison();
  Prepend(u"(");
}

void FormulaTextWriter::Call(Token call) {
  const FunctionIndex function = call.function();
  const std::u16string_view name = GetFunctionEntry(function).name;
  if (name.empty()) return GiveUp();
  int count = call.argument_count();
  // A compiled If stores its argument count raised by kCompiledIfBias, so a count of the bias plus
  // 3 stands for 3 arguments. Without the subtraction the loop would ask for operands that the
  // call does not have.
  if (function == Function::If && count > kCompiledIfBias) count -= kCompiledIfBias;
  // These two names read as constants, which take no parentheses.
  const bool is_constant = function == Function::True || function == Function::False;
  if (is_constant && count == 0) return Prepend(name);

  Prepend(u")");
  // The last argument is on top, so arguments are written from last to first. For two arguments
  // the pieces come as ")", the second, the separator, the first, "(" and the name.
  for (; count > 0; --count) {
    Comparison();
    if (count > 1) Prepend({&CurrentLocale().list_separator, 1});
  }
  Prepend(u"(");
  Prepend(name);
}

void FormulaTextWriter::Number(std::u16string_view digits) {
  // 12 divided by 4 divided by 2 is written "12 /4/2".
  if (WouldCompleteDate(reversed_)) Prepend(u" ");
  Prepend(digits);
}

std::u16string FormulaTextWriter::CornerText(RefOperand corner) const {
  // A relative corner depends on the origin, so the same code gives other letters and numbers in
  // another cell. The "$" is decided for each axis by itself, as in "$B3".
  const CellPosition at = ResolveRelativeCellRef(corner, origin_);
  std::u16string text;
  if (!corner.IsRelative(Axis::Columns)) text += u'$';
  text += ColumnToLetters(at.column);
  if (!corner.IsRelative(Axis::Rows)) text += u'$';
  return text + RowToText(at.row);
}

std::u16string FormulaTextWriter::AreaText(AreaOperand area) const {
  return CornerText(area.first) + u':' + CornerText(area.second);
}

std::u16string FormulaTextWriter::SheetPrefixText(const SheetRefOperand& operand) {
  return qalt::SheetPrefixText(operand.book, operand.first_sheet, operand.last_sheet);
}

void FormulaTextWriter::Prepend(std::u16string_view text) {
  if (gave_up_) return;
  // With a limit of 10 the buffer holds at most 9 characters, and the "=" makes the tenth.
  if (reversed_.size() + text.size() >= max_length_) return TooComplex();  // The "=" is to come.
  reversed_.append(text.rbegin(), text.rend());
}

// What was written so far may be a formula in itself, which must not take the place of the whole.
void FormulaTextWriter::GiveUp() {
  // Only the first call writes the mark. It appends directly, because Prepend ignores everything
  // once gave_up_ is set.
  if (std::exchange(gave_up_, true)) return;
  tokens_.clear();
  constexpr std::u16string_view kMark = u"!!Err";
  reversed_.append(kMark.rbegin(), kMark.rend());
}

// A part of the text would stand for the whole, so there is none.
void FormulaTextWriter::TooComplex() {
  ErrorStatus::Set(Error::FormulaTooComplex);
  // Separates this case from a plain GiveUp, whose text with "!!Err" is still returned.
  is_too_complex_ = true;
  GiveUp();
}

std::u16string FormulaCell::GetFormulaText() const {
  return FormulaTextWriter::Write(PooledCode(code), origin);
}

}  // namespace qalt
