// The XML-like export of the first sheet.
#pragma once

#include "files/contexts.h"

namespace qalt {

// Each row after the first becomes an element named after the sheet, holding an element for each
// header in the first row. A formula gives its text.
void WriteXmlExport(const Workbook& workbook, const ExportContext& context);

}  // namespace qalt
