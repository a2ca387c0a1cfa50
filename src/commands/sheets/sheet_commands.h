// Switching, adding, renaming, hiding and deleting sheets. None of it can be undone.
#pragma once

#include <string_view>

namespace qalt {

class Sheet;

// An empty name asks for a default one. Null when memory runs out.
Sheet* AppendSheet(std::u16string_view name = {});
// Does nothing unless two sheets are visible. Also clears the undo history, whose steps name sheets
// by their index.
void DeleteSheetAndRecalculate(int index);

void InstallSheetCommands();

}  // namespace qalt
