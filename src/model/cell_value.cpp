/*
 * Implements what a cell value needs beyond its plain bytes: ownership of texts and formula
 * records, equality, sort order and error texts. Texts and compiled code live in shared pools and
 * are held by counted references, so each copy adds a reference and each deletion gives one back.
 * Formula records are not shared: a copy gets its own record, which refers to the same code.
 */
#include "model/cell_value.h"

#include <algorithm>
#include <cmath>

#include "model/code/code_block.h"
#include "model/foundation/numbers.h"
#include "model/foundation/text.h"
#include "model/recalc_list.h"

namespace qalt {
namespace {

constexpr double kEqualityTolerance = 1e-13;

int SortRank(ValueKind kind) {
  using enum ValueKind;
  constexpr ValueKind kOrder[] = {Number, DateTime, Text, Logical, Error};
  // A kind that is not listed, such as Empty, gets the position past the end, 5, and so sorts
  // last.
  return static_cast<int>(std::ranges::find(kOrder, kind) - kOrder);
}

int CompareTexts(std::u16string_view a, std::u16string_view b, CompareOptions options) {
  if (!options.wildcard) return options.case_sensitive ? a.compare(b) : CompareNoCase(a, b);
  // A pattern has no order, only a match or none, so this result is of no use for sorting.
  return (options.case_sensitive ? WildcardMatch(b, a) : WildcardMatchNoCase(b, a)) ? 0 : 1;
}

}  // namespace

namespace {

struct ErrorRow {
  ErrorValue error;
  std::u16string_view text;
};
constexpr ErrorRow kErrorRows[] = {
    {ErrorValue::Null, u"!!Null"}, {ErrorValue::Div0, u"!!Div0"}, {ErrorValue::Val, u"!!Val"},
    {ErrorValue::Ref, u"!!Ref"},   {ErrorValue::Name, u"!!Name"}, {ErrorValue::Num, u"!!Num"},
    {ErrorValue::NA, u"!!NA"},
};

const ErrorRow* FindError(ErrorValue error) {
  const ErrorRow* row = std::ranges::find(kErrorRows, error, &ErrorRow::error);
  return row == std::end(kErrorRows) ? nullptr : row;
}

}  // namespace

std::u16string ErrorValueText(ErrorValue error) {
  if (const ErrorRow* row = FindError(error)) return std::u16string(row->text);
  // A code outside the table shows its number: 5 gives "Err5".
  return FormatText(u"Err%i", {IntToText(static_cast<int>(error))});
}

bool IsDefinedError(int code) { return FindError(ErrorValue{code}) != nullptr; }

void CellValue::SetString(std::u16string_view text) {
  // The text may be part of the one that this value holds.
  const int index = StringPool().AddText(text);
  Clear();
  *this = PooledText(index);
}

// The new record takes its own reference to the code and becomes a second owner of the cached
// result.
CellValue CellValue::CopyFormula() const {
  const FormulaCell& source = *formula();
  return FormulaCell::Create(CodePool().AddRef(source.code), source.origin, source.cached)
      .Release();
}

void CellValue::DeleteFormula() const {
  const std::unique_ptr<FormulaCell> record(formula());
  // The record must leave the list while it still exists. Its cached value is a plain CellValue
  // with no destructor, so it has to be cleared by hand before the record is freed.
  CurrentRecalcList().Remove(*record);
  record->cached.Clear();
  ReleaseCode(record->code);
}

bool CellValue::Equals(const CellValue& other) const {
  if (kind != other.kind) return false;
  switch (kind) {
    case ValueKind::Empty: return true;
    case ValueKind::Number:
    // The tolerance is absolute and does not scale with the numbers: 0.1 + 0.2 equals 0.3 here.
    case ValueKind::DateTime: return std::abs(number() - other.number()) < kEqualityTolerance;
    case ValueKind::Logical:
    case ValueKind::Error:
    case ValueKind::Text: return integer() == other.integer();
    // Formulas, references and integers are never equal, not even to themselves.
    default: return false;
  }
}

bool CellValue::EqualsExact(const CellValue& other) const {
  // Dates still go through Equals, and so keep the tolerance.
  return IsNumber() && other.IsNumber() ? number() == other.number() : Equals(other);
}

OwnedValue FormulaCell::Create(int code, CellOrigin origin, OwnedValue cached) {
  std::unique_ptr<FormulaCell> record = code == kNoBlob ? nullptr : TryMakeUnique<FormulaCell>();
  if (!record) {
    // The caller has already handed over its code reference, so it is given up here on failure.
    // The cached value frees itself, as it is released only on success.
    ReleaseCode(code);
    return {};
  }
  *record = {.cached = cached.Release(), .code = code, .origin = origin};
  return OwnedValue::Adopt(CellValue::Formula(record.release()));
}

int CompareValues(const CellValue& a, const CellValue& b, CompareOptions options) {
  // Kinds are never converted, so any number sorts before any date, whatever their sizes.
  if (a.kind != b.kind) return SortRank(a.kind) - SortRank(b.kind);
  switch (a.kind) {
    case ValueKind::Number:
    case ValueKind::DateTime: return SignOfNumber(a.number() - b.number());
    case ValueKind::Text: return CompareTexts(a.GetString(), b.GetString(), options);
    case ValueKind::Logical:
    // Errors sort by code: !!Div0 (7) comes before !!NA (42), with a result of -35.
    case ValueKind::Error: return a.integer() - b.integer();
    default: return 0;
  }
}

}  // namespace qalt
