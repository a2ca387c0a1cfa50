// A sheet as a dBase table, with the field names in its first row.
#pragma once

#include "files/stream.h"
#include "model/sheet.h"

namespace qalt {

// Fills the sheet from A1 on. What lies beyond the sheet is left out, with a warning.
bool ReadDbfTable(Sheet& sheet, Stream& stream);

// Names the fields after the first row that holds values, and types them after the second. Each
// field grows to hold the values of its column. A sheet without values writes nothing.
void WriteDbfTable(const Sheet& sheet, Stream& stream);

}  // namespace qalt
