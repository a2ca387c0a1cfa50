// The dialogs of the File menu.
#pragma once

#include "platform/window/dialog_template.h"

namespace qalt {

enum class SaveChangesControl { Answers = 1029 };
extern const platform::DialogTemplate kSaveChangesDialog;

enum class SaveAsControl { Name = 1019, Folder = 1105, Type = 1076 };
extern const platform::DialogTemplate kSaveAsDialog;

// The ids do not follow the layout: Folder stands above Entries.
enum class FileBrowserControl { Folder = 1004, Entries = 1002 };
extern const platform::DialogTemplate kFileBrowserDialog;

// Shared by both password dialogs, but only kSetPasswordDialog has a Verify control. Code for both
// must not count on finding it.
enum class PasswordControl { Password = 1031, Verify = 1057 };
extern const platform::DialogTemplate kSetPasswordDialog;
extern const platform::DialogTemplate kAskPasswordDialog;

}  // namespace qalt
