#include "functions/cell_search.h"

#include "engine/typed_input.h"
#include "model/workbook.h"
#include "platform/characters.h"

namespace qalt {
namespace {

struct Operator {
  std::u16string_view symbol;
  Comparison comparison;
};

// The longer symbols come first.
constexpr Operator kOperators[] = {
    {u">=", Comparison::GreaterOrEqual},
    {u"<=", Comparison::LessOrEqual},
    {u"<>", Comparison::NotEqual},
    {u">", Comparison::Greater},
    {u"<", Comparison::Less},
    {u"=", Comparison::Equal},
};

// Takes an operator, and any white space before it, off the front of the text.
std::optional<Comparison> TakeOperator(std::u16string_view& text) {
  std::u16string_view rest = text;
  while (!rest.empty() && platform::IsSpace(rest.front())) rest.remove_prefix(1);
  for (const auto& [symbol, comparison] : kOperators) {
    if (!rest.starts_with(symbol)) continue;
    text = rest.substr(symbol.size());
    return comparison;
  }
  return std::nullopt;
}

}  // namespace

std::optional<LocalArea> PopLocalArea(ValueStack& stack) {
  const bool is_reference = stack.Top().IsReference();
  const ReferenceArea area = stack.PopLocalReference();
  if (!is_reference || area.book != 0) return std::nullopt;
  const Sheet* sheet = CurrentWorkbook().SheetAt(area.first_sheet);
  if (!sheet) {
    stack.SetPendingError(ErrorValue::Ref);
    return std::nullopt;
  }
  return LocalArea{sheet, area.range.Normalized(), area.first_sheet != area.last_sheet};
}

SoughtValue::SoughtValue(OwnedValue value, bool wildcard) : value_(std::move(value)) {
  if (value_->IsText()) text_ = value_->GetString();
  is_pattern_ = wildcard && text_.find_first_of(u"*?") != std::u16string_view::npos;
}

Criterion Criterion::ForRange(const CellValue& written) {
  if (!written.IsText()) return {Comparison::Equal, written, /*wildcard=*/false};
  std::u16string_view text = written.GetString();
  const Comparison comparison = TakeOperator(text).value_or(Comparison::Equal);
  return {comparison, ParseConstant(text).value, /*wildcard=*/true};
}

Criterion Criterion::ForDatabase(const CellValue& written) {
  std::u16string_view text = written.IsText() ? written.GetString() : u"";
  const Comparison comparison = TakeOperator(text).value_or(Comparison::Equal);
  if (comparison == Comparison::Equal) return {comparison, written, /*wildcard=*/false};
  return {comparison, ParseConstant(text).value, /*wildcard=*/false};
}

}  // namespace qalt
