// Opening and saving the workbook. A failure leaves its error pending; giving up leaves none.
#pragma once

#include <string_view>

#include "model/workbook.h"

namespace qalt {

// Replaces the workbook, without asking, by the file's or, when that fails, by an empty one. Text
// and tables are imported into an untitled workbook.
bool OpenWorkbookFile(std::u16string_view path);

// True when the file was written. A type that holds a whole workbook gives it its name and makes
// it clean; any other is an export and changes nothing.
bool SaveWorkbookTo(std::u16string_view path, FileType type);
// Asks for the name and the type when forced to, or when the workbook is untitled.
bool SaveOrSaveAs(bool force_dialog);

// Whether the workbook may be discarded: it is clean, or the user has saved it or given it up.
bool AskSaveChanges();

void InstallFileCommands();

}  // namespace qalt
