// The dialog that asks for the name, the folder and the type of a file to write.
#pragma once

#include "commands/file/file_request.h"

namespace qalt {

// The request's filters are the types on offer. The name comes back as typed, with no extension
// added. False when cancelled.
bool RunSaveAsDialog(FileRequest& request);

}  // namespace qalt
