#include <algorithm>
#include <charconv>
#include <cmath>

#include "files/dbase/dbf_file.h"
#include "files/dbase/dbf_table.h"
#include "files/save_losses.h"
#include "model/foundation/date_serial.h"
#include "model/foundation/locale_settings.h"
#include "model/foundation/text.h"
#include "model/workbook.h"
#include "platform/characters.h"
#include "platform/locale.h"

namespace qalt {
namespace {

constexpr size_t kMaxTextLength = 254;
constexpr size_t kMaxNumberLength = 19;
constexpr int kMaxDecimals = 15;
constexpr std::u16string_view kDatePicture = u"yyyyMMdd";

// ---- Names

std::u16string MakeDbfFieldName(std::u16string_view header) {
  std::u16string name = ToUpper(TrimBlanks(header).substr(0, DbfField::kMaxNameLength));
  std::ranges::replace(name, u' ', u'_');
  return name;
}

bool IsValidDbfFieldName(std::u16string_view name) {
  const auto is_allowed = [](char16_t unit) {
    return platform::IsAsciiUpper(unit) || platform::IsDigit(unit) || unit == u'_';
  };
  return !name.empty() && !platform::IsDigit(name.front()) && std::ranges::all_of(name, is_allowed);
}

std::u16string FieldNameFor(const Sheet& sheet, CellPosition header,
                            const std::vector<DbfField>& earlier) {
  const auto is_taken = [&](const std::u16string& name) {
    return std::ranges::count(earlier, name, &DbfField::name) > 0;
  };
  std::u16string letters = ColumnToLetters(header.column);
  std::u16string name = MakeDbfFieldName(sheet.GetCellText(header));
  if (!IsValidDbfFieldName(name)) name = letters;
  while (is_taken(name)) name = letters.insert(0, 1, u'_');
  return name;
}

// ---- Numbers

// Empty when it is longer than a field may be.
std::string Print(double number, int decimals) {
  char text[kMaxNumberLength];
  const auto [end, error] =
      std::to_chars(std::begin(text), std::end(text), number, std::chars_format::fixed, decimals);
  return error == std::errc() ? std::string(text, end) : std::string();
}

// Whether the text keeps the digits that a cell can show of the number.
bool ReadsAs(std::string_view text, double number) {
  constexpr double kTolerance = 5e-15;
  double read = NAN;
  std::from_chars(text.data(), text.data() + text.size(), read);
  return std::abs(read - number) <= std::abs(number) * kTolerance;
}

// The digits after the decimal separator of the text, as far as a field of that length has room
// for them and the point.
int CountDbfDecimals(std::u16string_view shown, size_t length) {
  const size_t separator = shown.find(CurrentLocale().decimal_separator);
  if (separator == shown.npos) return 0;
  const size_t count = shown.size() - separator - 1;
  return static_cast<int>(std::min<size_t>(length < count + 2 ? length - 2 : count, kMaxDecimals));
}

// The number in the field's fixed form, right-aligned; empty when it is too long for the field.
// A number with more decimals than the field holds is rounded to them.
std::u16string NumberFieldText(double number, const DbfField& field) {
  const std::string text = Print(number, field.decimals);
  if (text.empty() || text.size() > field.length) {
    SaveLosses::Note(SaveLosses::Kind::Numbers);
    return {};
  }
  if (!ReadsAs(text, number)) SaveLosses::Note(SaveLosses::Kind::Numbers);
  return std::u16string(field.length - text.size(), u' ') + FromAscii(text);
}

// ---- Fields

// Empty for a value that the field's type cannot hold, which is noted.
std::u16string FieldText(const Sheet& sheet, CellPosition at, const DbfField& field) {
  const CellValue value = sheet.GetCellValue(at);
  if (value.IsEmpty()) return {};
  const auto other_kind = [] {
    SaveLosses::Note(SaveLosses::Kind::ValuesOfOtherKind);
    return std::u16string();
  };
  switch (field.type) {
    case DbfType::Logical:
      if (value.kind != ValueKind::Logical) return other_kind();
      return value.logical() ? u"T" : u"F";
    case DbfType::Date: {
      const auto date = value.IsDateTime() ? SerialToDateTime(value.number()) : std::nullopt;
      return date ? platform::FormatDate(*date, kDatePicture) : other_kind();
    }
    case DbfType::Number:
      if (!value.IsNumber() || !std::isfinite(value.number())) return other_kind();
      return NumberFieldText(value.number(), field);
    default: return std::u16string(TrimLeadingBlanks(sheet.GetCellText(at)));
  }
}

// For the cells of one column, from `first` down to the last row. A text field grows to hold its
// longest text.
DbfField PlanField(const Sheet& sheet, CellPosition first, int last_row) {
  constexpr int kPixelsPerCharacter = 8;
  constexpr int kSpareCharacters = 4;
  constexpr size_t kLeastForDecimals = 3;
  const ValueKind kind = sheet.GetValueType(first);
  if (kind == ValueKind::Logical) return {.type = DbfType::Logical, .length = 1};
  if (kind == ValueKind::DateTime) return {.type = DbfType::Date, .length = kDatePicture.size()};

  const size_t length =
      sheet.ColumnWidthPixels(first.column) / kPixelsPerCharacter + kSpareCharacters;
  if (kind == ValueKind::Number) {
    DbfField field{.type = DbfType::Number, .length = std::min(length, kMaxNumberLength)};
    if (field.length >= kLeastForDecimals)
      field.decimals = CountDbfDecimals(sheet.GetCellText(first), field.length);
    return field;
  }
  DbfField field{.type = DbfType::Character, .length = length};
  for (CellPosition at = first; at.row <= last_row; ++at.row) {
    field.length = std::max(
        field.length,
        platform::ToCodePage(FieldText(sheet, at, field), CurrentWorkbook().code_page).size());
  }
  field.length = std::min(field.length, kMaxTextLength);
  return field;
}

// One past `last_row` when there is none.
int NextRowWithValues(const Sheet& sheet, int row, int last_row) {
  while (row <= last_row && !sheet.RowHasValues(row)) ++row;
  return row;
}

}  // namespace

void WriteDbfTable(const Sheet& sheet, Stream& stream) {
  const int last_row = sheet.LastUsedRow();
  if (last_row < 0) return;
  const int header_row = NextRowWithValues(sheet, 0, last_row);
  const int first_row = NextRowWithValues(sheet, header_row + 1, last_row);

  SaveLosses losses;
  DbfFile table(stream, CurrentWorkbook().code_page);
  std::vector<int> columns;
  for (int column = sheet.RowAt(header_row)->NextValueColumn(-1);
       column <= sheet.LastValueColumnInRow(header_row); ++column) {
    if (sheet.columns.IsHidden(column)) continue;
    DbfField field = PlanField(sheet, {first_row, column}, last_row);
    field.name = FieldNameFor(sheet, {header_row, column}, table.fields());
    table.DefineField(std::move(field));
    columns.push_back(column);
  }

  table.Create();
  for (int row = first_row; row <= last_row && !ErrorStatus::IsPending(); ++row) {
    table.BlankRecord();
    for (int index = 0; index < std::ssize(columns); ++index) {
      table.SetFieldText(index, FieldText(sheet, {row, columns[index]}, table.fields()[index]));
    }
    table.AppendRecord();
  }
  table.Close();
  losses.NoteCharactersLostIn(CurrentWorkbook().code_page);
  losses.Report();
}

}  // namespace qalt
