// Comma- and tab-separated text, quoted as in RFC 4180.
#pragma once

#include "files/contexts.h"

namespace qalt {

// Fills the active sheet from the context's target on. Each field reads as if it were typed, but
// never as a formula. What lies beyond the sheet is left out, with a warning.
bool ReadDelimitedText(Workbook& workbook, const ImportContext& context, char16_t separator);

// Writes what the cells of the active sheet display, as UTF-16.
void WriteDelimitedText(const Workbook& workbook, const ExportContext& context, char16_t separator);

}  // namespace qalt
