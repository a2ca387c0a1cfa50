// Holds typed values against the rules of their cells.
#include "engine/tools/validation_check.h"

#include <algorithm>

#include "engine/compile/compiler.h"
#include "engine/interpreter.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/numbers.h"
#include "model/foundation/text.h"
#include "model/recalc_list.h"
#include "model/user_interface.h"
#include "model/workbook.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// !!Val when there is no code, or when it cannot be run.
OwnedValue Evaluate(CodeBlock code, CellOrigin origin, Dereference dereference) {
  const ErrorAttempt attempt;
  std::optional<OwnedValue> result;
  if (code) result = CurrentInterpreter().EvaluateNested(code, origin, dereference);
  return result ? std::move(*result) : CellValue::Error(ErrorValue::Val);
}

// An empty bound counts as 0 and a logical as 0 or 1. A kind outside the cases below, such as a
// text or an error, gives nothing, and IsWithinBounds then refuses the value whatever its
// operator.
std::optional<double> EvaluateBound(CodeBlock code) {
  const OwnedValue bound = Evaluate(code, ActiveCellOrigin(), Dereference::Yes);
  switch (bound->kind) {
    case ValueKind::Empty: return 0;
    case ValueKind::Logical: return bound->integer();
    case ValueKind::Number:
    case ValueKind::DateTime: return bound->number();
    default: return std::nullopt;
  }
}

// What a rule of that type compares with its bounds; nothing for a value of the wrong kind.
std::optional<double> ComparedNumber(ValidationType type, const CellValue& value) {
  using enum ValidationType;
  if (type == TextLength && value.IsText()) return value.GetString().size();
  // A whole number equals its own truncation: 3 fits, while 3.5 truncates to 3 and does not.
  const bool fits = (type == WholeNumber && value.IsNumber() &&
                     value.number() == TruncateToInt(value.number())) ||
                    (type == Decimal && value.IsNumber()) ||
                    ((type == Date || type == Time) && value.IsDateTime());
  return fits ? std::optional(value.number()) : std::nullopt;
}

bool IsWithinBounds(const ValidationRule& rule, const CellValue& value) {
  using enum ValidationOperator;
  const std::optional<double> number = ComparedNumber(rule.GetType(), value);
  const std::optional<double> bound = EvaluateBound(rule.formula1);
  if (!number || !bound) return false;
  switch (rule.GetOperator()) {
    case Between:
    case NotBetween: {
      const std::optional<double> upper = EvaluateBound(rule.formula2);
      // The inner test is true inside the bounds, both ends included, and comparing it with the
      // operator flips it for NotBetween. With bounds 1 and 10, the value 10 gives true, which
      // Between accepts and NotBetween refuses. Without an upper bound both refuse.
      return upper && (*bound <= *number && *number <= *upper) == (rule.GetOperator() == Between);
    }
    case Equal: return *number == *bound;
    case NotEqual: return *number != *bound;
    case Greater: return *number > *bound;
    case Less: return *number < *bound;
    case GreaterOrEqual: return *number >= *bound;
    case LessOrEqual: return *number <= *bound;
  }
  return false;
}

bool IsInList(const ValidationRule& rule, const CellValue& value) {
  if (rule.IsLiteralList()) return rule.items.empty() || rule.items.ContainsValue(value);
  const std::optional<ReferenceArea> list =
      EvaluateListReference(rule.formula1, ActiveCellOrigin());
  const CellSource* sheet =
      list ? CurrentWorkbook().GetBookSheet(list->book, list->first_sheet) : nullptr;
  if (!sheet) return false;

  const std::u16string text = value.ToText();
  const CellRange& range = list->range;
  for (int column = range.first_column; column <= range.last_column; ++column) {
    // One empty cell stands for all those below the values.
    const int last_row =
        std::clamp(sheet->LastUsedRow(column) + 1, range.first_row, range.last_row);
    // In a list of A1:A1000 whose values end at row 20, the loop stops at row 21, so a long range
    // costs no walk to its end. A range that starts below the last value is still looked at in its
    // first cell.
    for (CellPosition at{range.first_row, column}; at.row <= last_row; ++at.row) {
      if (sheet->GetCellText(at) == text) return true;
      // A typed number or date can match by value where the two texts differ; a text matches by
      // text alone.
      if (!value.IsText() && sheet->GetCellValue(at).Equals(value)) return true;
    }
  }
  return false;
}

// The formula may read the active cell, or cells that depend on it, so the value goes there on
// trial.
bool SatisfiesFormula(const ValidationRule& rule, const CellValue& value) {
  Sheet& sheet = ActiveSheet();
  const CellPosition at = sheet.selection.active_cell;
  // Noted before SetCell, which may create the row; a row made only for the trial is dropped again
  // below.
  const bool had_row = sheet.HasRow(at.row);
  const int format = sheet.GetCell(at).format;
  OwnedValue before = sheet.GetCell(at).value;

  sheet.SetCell(at, value, format);
  // Cells that depend on the active cell must hold results for the trial value before the rule's
  // formula reads them.
  CurrentRecalcList().RecalculateAll();
  const OwnedValue verdict = Evaluate(rule.formula1, ActiveCellOrigin(), Dereference::Yes);

  sheet.SetCell(at, std::move(before), format);
  if (!had_row && sheet.HasRow(at.row)) sheet.rows[at.row].reset();
  // Without this second pass the dependent cells would keep the results of the trial value.
  CurrentRecalcList().RecalculateAll();
  // Only a logical true passes: a formula that gives 1 or an error refuses the value.
  return verdict->kind == ValueKind::Logical && verdict->logical();
}

// A typed formula is judged by what it gives.
OwnedValue ResultOf(const CellValue& value) {
  if (!value.IsFormula()) return value;
  // The formula runs at the active cell but is not stored there, unlike the trial in
  // SatisfiesFormula.
  return Evaluate(PooledCode(value.formula()->code), ActiveCellOrigin(), Dereference::Yes);
}

// Shows the rule's alert, and tells whether the user insists on the value.
bool IsAcceptedAnyway(const ValidationRule& rule) {
  using platform::Answer;
  using platform::MessageButtons;
  using platform::MessageIcon;
  const auto or_default = [](std::u16string_view text, StringId standard) {
    return std::u16string(text.empty() ? LoadString(standard) : text);
  };
  const std::u16string text = or_default(rule.error_message, StringId::ValidationDefaultMessage);
  const std::u16string caption = or_default(rule.error_title, StringId::ValidationDefaultTitle);
  switch (rule.GetErrorStyle()) {
    case ValidationErrorStyle::Warning:
      return Ui().ShowMessage({text + std::u16string(LoadString(StringId::ValidationContinue)),
                               MessageButtons::YesNo, MessageIcon::Warning, caption}) ==
             Answer::Yes;
    case ValidationErrorStyle::Information:
      return Ui().ShowMessage(
                 {text, MessageButtons::OkCancel, MessageIcon::Information, caption}) == Answer::Ok;
    default:
      Ui().ShowMessage({text, MessageButtons::Ok, MessageIcon::Error, caption});
      return false;
  }
}

bool NamesOneLine(CodeBlock code) {
  const Sheet& sheet = ActiveSheet();
  const CellPosition active = sheet.selection.active_cell;
  // In a merged area the formula is evaluated from the area's first cell, wherever in it the
  // active cell lies.
  const CellRange cell = sheet.merged_areas.FindContaining(active).value_or(CellRange::Of(active));
  const std::optional<ReferenceArea> list =
      EvaluateListReference(code, sheet.OriginOf(cell.first()));
  // A1:A9 and A1:F1 pass; A1:B9, two wide and nine high, does not.
  return list && (list->range.width() == 1 || list->range.height() == 1);
}

}  // namespace

std::optional<ReferenceArea> EvaluateListReference(CodeBlock code, CellOrigin origin) {
  const OwnedValue result = Evaluate(code, origin, Dereference::No);
  return result->IsReference() ? std::optional(result->ToReference(origin.sheet)) : std::nullopt;
}

bool ValidationRule::ParseListSource(std::u16string_view text, bool require_reference) {
  constexpr size_t kMaxItemLength = 498;
  text = TrimLeadingBlanks(text);
  SetLiteralList(!text.starts_with(u'='));
  // The old source goes before the new one is parsed, so a refused text does not bring it back.
  items.Free();
  formula1 = {};
  if (IsLiteralList()) {
    while (const auto piece = TakeNextListItem(text, CurrentLocale().list_separator)) {
      // The cut comes before the trailing blanks are trimmed, so an item never exceeds 498
      // characters and does not end in a blank that the cut exposed.
      const std::u16string_view item =
          TrimBlanks(TrimLeadingBlanks(*piece).substr(0, kMaxItemLength));
      if (!item.empty()) items.AddCopy(item);
    }
    return !items.empty() || ErrorStatus::Set(Error::InvalidListSource);
  }
  {
    const ErrorAttempt attempt;
    formula1 = CompileToCode(text, ActiveCellOrigin());
  }
  return (formula1 && (!require_reference || NamesOneLine(formula1))) ||
         ErrorStatus::Set(Error::InvalidListSource);
}

bool ValidationList::CheckValue(int index, const CellValue& value) const {
  const ValidationRule& rule = *(*this)[index].rule;
  // Comes before the rule's type is looked at, so an allowed blank passes even a custom formula
  // without running it.
  if (value.IsEmpty() && rule.GetIgnoreBlank()) return true;
  switch (rule.GetType()) {
    case ValidationType::Any: return true;
    case ValidationType::List: return IsInList(rule, *ResultOf(value));
    // A custom rule gets the value as typed, formula included, because SatisfiesFormula puts it
    // into the cell itself; list and bounds rules compare its result.
    case ValidationType::Custom: return SatisfiesFormula(rule, value);
    default: return IsWithinBounds(rule, *ResultOf(value));
  }
}

bool ValidationList::ValidateInput(CellPosition at, const CellValue& value) const {
  // `at` only picks the rule. The checks evaluate at the active cell, so the two must name the
  // same cell.
  const std::optional<int> index = FindForCell(at);
  if (!index || CheckValue(*index, value)) return true;
  const ValidationRule& rule = *(*this)[*index].rule;
  return rule.GetShowErrorAlert() && IsAcceptedAnyway(rule);
}

}  // namespace qalt
