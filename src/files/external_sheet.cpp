// Reads the cells of other workbooks.
#include "engine/display_format.h"
#include "model/external_books.h"
#include "model/workbook.h"

namespace qalt {

struct ExternalSheet::Cache {};

ExternalSheet::ExternalSheet(ExternalBook& book) : book_(book) {}

ExternalSheet::~ExternalSheet() = default;

CellValue ExternalSheet::GetCellValue(CellPosition) const {
  return CellValue::Error(ErrorValue::NA);
}

std::u16string ExternalSheet::GetCellText(CellPosition at) const {
  return FormatValueForDisplay(GetCellValue(at), CurrentWorkbook().cell_formats[0].number_format());
}

int ExternalSheet::LastUsedRow(std::optional<int>) const { return kLastRow; }

}  // namespace qalt
