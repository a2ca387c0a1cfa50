// Excel 95 and Excel 97 workbooks. Failures go to the error status.
#pragma once

#include "files/contexts.h"

namespace qalt {

class OleStream;

// Fills a workbook without sheets from a workbook stream, and sets its file type to the version
// that the stream has. True when no error is pending at the end.
bool ReadXlsWorkbook(Workbook& workbook, ImportContext& context);
// Writes a workbook stream: of Excel 95 if that is the workbook's file type, else of Excel 97.
void WriteXlsWorkbook(const Workbook& workbook, const ExportContext& context);

// The same for a whole file, which is a compound file around such a stream.
bool ReadXlsFile(Workbook& workbook, ImportContext& context);
void WriteXlsFile(const Workbook& workbook, const ExportContext& context);

// A file without a workbook stream is Error::UnsupportedExcelVersion.
bool OpenWorkbookStream(OleStream& stream);

}  // namespace qalt
