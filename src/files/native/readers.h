// The two readers of native records, for a file and for a paste, and the loop that feeds them.
#pragma once

#include <functional>

#include "files/contexts.h"
#include "files/native/records.h"

namespace qalt::native {

// Hands each record before the End record to `take`, which gives false to stop. Leaving a body
// failed is Error::FileRead. True when the End record was reached without an error.
bool ReadRecords(Stream& stream, const std::function<bool(RecordType, ByteReader&)>& take);

// Both start after the header.
bool ReadFileRecords(Workbook& workbook, Stream& stream, int version);
bool ReadPastedRecords(Workbook& workbook, ImportContext& context, int version);

}  // namespace qalt::native
