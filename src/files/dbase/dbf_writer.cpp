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
std::string Print(double number, std::chars_format format, int precision) {
  char text[kMaxNumberLength];
  const auto [end, error] =
      std::to_chars(std::begin(text), std::end(text), number, format, precision);
  return error == std::errc() ? std::string(text, end) : std::string();
}

// Whether the text keeps the digits that a cell can show of the number.
bool ReadsAs(std::string_view text, double number) {
  constexpr double kTolerance = 5e-15;
  double read = NAN;
  std::from_chars(text.data(), text.data() + text.size(), read);
  return std::abs(read - number) <= std::abs(number) * kTolerance;
}

// With the field's decimals, or else in whatever form keeps the most digits.
std::string NumberText(double number, int decimals) {
  std::string text = Print(number, std::chars_format::fixed, decimals);
  if (ReadsAs(text, number)) return text;
  for (int digits = kMaxDecimals;; --digits) {
    text = Print(number, std::chars_format::general, digits);
    if (!text.empty()) return text;
  }
}

int CountDbfDecimals(std::u16string_view shown) {
  const size_t separator = shown.find(CurrentLocale().decimal_separator);
  return separator == shown.npos
             ? 0
             : static_cast<int>(std::min<size_t>(shown.size() - separator - 1, kMaxDecimals));
}

// The fewest decimals from `least` on that keep the number, as far as a field has room for them.
int DecimalsFor(double number, int least) {
  int decimals = least;
  while (decimals < kMaxDecimals &&
         !ReadsAs(Print(number, std::chars_format::fixed, decimals), number) &&
         !Print(number, std::chars_format::fixed, decimals + 1).empty()) {
    ++decimals;
  }
  return decimals;
}

// ---- Fields

std::optional<double> NumberAt(const Sheet& sheet, CellPosition at) {
  const CellValue value = sheet.GetCellValue(at);
  return value.IsNumber() && std::isfinite(value.number()) ? std::optional(value.number())
                                                           : std::nullopt;
}

// Empty for a value that the field's type cannot hold.
std::u16string FieldText(const Sheet& sheet, CellPosition at, const DbfField& field) {
  const CellValue value = sheet.GetCellValue(at);
  if (value.IsEmpty()) return {};
  switch (field.type) {
    case DbfType::Logical: return value.kind == ValueKind::Logical && value.logical() ? u"T" : u"F";
    case DbfType::Date: {
      const auto date = value.IsDateTime() ? SerialToDateTime(value.number()) : std::nullopt;
      return date ? platform::FormatDate(*date, kDatePicture) : u"";
    }
    case DbfType::Number: {
      const std::optional<double> number = NumberAt(sheet, at);
      if (!number) return {};
      const std::string text = NumberText(*number, field.decimals);
      return std::u16string(field.length - std::min(field.length, text.size()), u' ') +
             FromAscii(text);
    }
    default: return std::u16string(TrimLeadingBlanks(sheet.GetCellText(at)));
  }
}

// For the cells of one column, from `first` down to the last row.
DbfField PlanField(const Sheet& sheet, CellPosition first, int last_row) {
  constexpr int kPixelsPerCharacter = 8;
  constexpr int kSpareCharacters = 4;
  const ValueKind kind = sheet.GetValueType(first);
  if (kind == ValueKind::Logical) return {.type = DbfType::Logical, .length = 1};
  if (kind == ValueKind::DateTime) return {.type = DbfType::Date, .length = kDatePicture.size()};

  const bool is_number = kind == ValueKind::Number;
  DbfField field{.type = is_number ? DbfType::Number : DbfType::Character};
  for (CellPosition at = first; is_number && at.row <= last_row; ++at.row) {
    if (const std::optional<double> number = NumberAt(sheet, at)) {
      field.decimals =
          DecimalsFor(*number, std::max(field.decimals, CountDbfDecimals(sheet.GetCellText(at))));
    }
  }
  size_t length =
      std::max(sheet.ColumnWidthPixels(first.column) / kPixelsPerCharacter + kSpareCharacters,
               field.decimals + 2);
  for (CellPosition at = first; at.row <= last_row; ++at.row) {
    length = std::max(
        length,
        platform::ToCodePage(FieldText(sheet, at, field), CurrentWorkbook().code_page).size());
  }
  field.length = std::min(length, is_number ? kMaxNumberLength : kMaxTextLength);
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
