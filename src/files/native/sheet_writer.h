// Writes the records of one sheet.
#pragma once

#include "files/native/records.h"
#include "files/native/save_indices.h"
#include "files/native/sheet_extract.h"

namespace qalt::native {

void WriteNativeSheet(const SheetExtract& extract, const SaveIndices& indices, RecordWriter& out);

}  // namespace qalt::native
