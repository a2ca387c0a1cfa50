// The way into the cell editor, which the commands of the Insert menu share.
#pragma once

#include <string_view>

namespace qalt {

// Puts the text in place of the editor's selection, opening the editor if need be, and leaves the
// caret `back` characters before its end.
void InsertIntoEditor(std::u16string_view text, int back = 0);
// The same, with "=" in front where the text starts the cell.
void InsertIntoFormula(std::u16string_view text, int back = 0);

}  // namespace qalt
