// Qalt's own format, which holds a workbook in a file and a range of cells on the clipboard.
// docs/file-format.md describes it.
#pragma once

#include "files/contexts.h"

namespace qalt {

// Failures go to the error status. What could not be read back, such as a text too long for one
// record, is Error::FileWrite.
void WriteNativeWorkbook(Workbook& workbook, const ExportContext& context);

// A file fills a workbook without sheets, which is of no use after a failure. A paste changes
// nothing when it fails, unless memory ran out. False with no error pending when the user gave no
// password.
bool ReadNativeWorkbook(Workbook& workbook, ImportContext& context);

}  // namespace qalt
