// Pocket Excel workbooks. Failures go to the error status.
#pragma once

#include "files/contexts.h"

namespace qalt {

// Fills a workbook without sheets. True when no error is pending at the end.
bool ReadPxlWorkbook(Workbook& workbook, ImportContext& context);
void WritePxlWorkbook(const Workbook& workbook, const ExportContext& context);

}  // namespace qalt
