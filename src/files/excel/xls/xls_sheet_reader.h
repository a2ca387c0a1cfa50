// Reads one worksheet of an Excel workbook.
#pragma once

#include "files/excel/formulas/formula_importer.h"
#include "files/excel/xls/xls_input.h"
#include "model/sheet.h"

namespace qalt {

// Reads from after the substream's BOF through its EOF, and tells whether the sheet's tab is
// selected.
bool ReadXlsSheet(Sheet& sheet, XlsInput& input, FormulaImporter& formulas, bool dates_from_1904);

}  // namespace qalt
