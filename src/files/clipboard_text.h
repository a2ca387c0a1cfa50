// Cells as the plain text that other programs put on the clipboard and take from it.
#pragma once

#include <string>
#include <string_view>

#include "files/contexts.h"

namespace qalt {

// A line for each row, with tabs between its cells. A formula gives its text. Empty when memory
// runs out.
std::u16string RenderClipboardText(const Sheet& sheet, const CellRange& range);

// Pastes at the context's target, each field as if it were typed; one that starts with "=" and does
// not compile stays a text. Changes nothing when it fails, unless memory ran out.
bool PasteClipboardText(Workbook& workbook, ImportContext& context, std::u16string_view text);

}  // namespace qalt
