/*
 * Fills a sheet from a dBase table, with the field names in row 0 and the record of index n in row
 * n + 1. The table has to be opened before its fields are known; each field's type then decides
 * how its text becomes a cell value. Reading ends with the records, the last row or a pending
 * error, whichever comes first.
 */
#include <algorithm>

#include "engine/compile/typed_input.h"
#include "files/dbase/dbf_file.h"
#include "files/dbase/dbf_table.h"
#include "files/imported_cells.h"
#include "model/foundation/date_serial.h"
#include "model/foundation/text.h"
#include "model/workbook.h"
#include "platform/characters.h"

namespace qalt {
namespace {

// Empty unless the text is a date of the form 20240131.
CellValue ParseDbfDate(std::u16string_view text) {
  constexpr size_t kYearDigits = 4;
  constexpr size_t kDateDigits = kYearDigits + 2 + 2;
  if (text.size() < kDateDigits ||
      !std::ranges::all_of(text.substr(0, kDateDigits), platform::IsDigit))
    return {};
  const auto take = [&](size_t digits) {
    int number = 0;
    for (const char16_t digit : text.substr(0, digits)) number = number * 10 + (digit - u'0');
    text.remove_prefix(digits);
    return static_cast<uint16_t>(number);
  };
  // The initializers run in order, and each call of take consumes its digits: 20240131 gives 2024,
  // 1 and 31. Without a valid serial the cell value is empty.
  const std::optional<double> serial =
      ValidDateTimeToSerial({.year = take(kYearDigits), .month = take(2), .day = take(2)});
  return serial ? CellValue::DateTime(*serial) : CellValue();
}

void PutDbfValue(Sheet& sheet, CellPosition at, std::u16string_view text, DbfType type) {
  OwnedValue value;
  switch (type) {
    case DbfType::Character:
    case DbfType::Memo: value = OwnedValue::Text(CutToCell(text)); break;
    case DbfType::Date: value = ParseDbfDate(text); break;
    // Only the first character counts; npos, for no match, is not 0 either.
    case DbfType::Logical: value = CellValue::Logical(text.find_first_of(u"TYty") == 0); break;
    // Numbers, and types that a file may name beyond those above, go by what their text looks
    // like.
    default: value = ParseConstant(text).value;
  }
  StoreImportedValue(sheet, at, std::move(value));
}

void FitColumn(Sheet& sheet, int column, const DbfField& field) {
  constexpr size_t kUsualLength = 8;
  constexpr size_t kShownDateLength = 10;
  // A date is stored in 8 characters but shown with separators, so its stored length would make
  // the column too narrow.
  const size_t length = field.type == DbfType::Date ? kShownDateLength : field.length;
  if (length > kUsualLength)
    sheet.columns.SetWidth(column, column, static_cast<int>(length) * kWidthUnitsPerDigit);
}

}  // namespace

bool ReadDbfTable(Sheet& sheet, Stream& stream) {
  DbfFile table(stream, CurrentWorkbook().code_page);
  if (!table.Open()) return false;
  const std::vector<DbfField>& fields = table.fields();
  const int column_count = static_cast<int>(std::min<size_t>(fields.size(), kColumnCount));

  for (int column = 0; column < column_count; ++column) {
    PutDbfValue(sheet, {0, column}, fields[column].name, DbfType::Character);
    FitColumn(sheet, column, fields[column]);
  }
  // The pending error is tested before the next read. Rows 1 to kLastRow take exactly kLastRow
  // records, which is the limit that the warning below tests.
  for (int row = 1; row <= kLastRow && !ErrorStatus::IsPending() && table.ReadRecord(row - 1);
       ++row) {
    for (int column = 0; column < column_count; ++column) {
      PutDbfValue(sheet, {row, column}, table.GetFieldText(column), fields[column].type);
    }
  }
  if (fields.size() > kColumnCount || table.record_count() > kLastRow)
    ShowImportWarning(Error::BeyondSheetLeftOut);
  // After an error in the middle, the rows read so far remain on the sheet although the result is
  // false.
  return !ErrorStatus::IsPending();
}

}  // namespace qalt
