// What the operations that open and save a workbook have in common. They are members of Workbook.
#pragma once

#include <functional>
#include <string_view>

#include "files/contexts.h"

namespace qalt {

// Whether an open or a save is under way, as it may be while one asks the user something.
bool IsFileOperationRunning();

// Opens the file and runs the reader on it, with a clean error status and the active cell, if there
// is one, as its target. True when the reader says so and raised no error.
bool ImportFile(Workbook& workbook, std::u16string_view path,
                const std::function<bool(ImportContext&)>& read);
// The same for a file that holds a workbook, which is locked afterwards.
bool OpenDocumentFile(Workbook& workbook, std::u16string_view path,
                      const std::function<bool(ImportContext&)>& read);

}  // namespace qalt
