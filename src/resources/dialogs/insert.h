// The dialogs of the Insert menu, and the other lists to pick an entry from.
#pragma once

#include "platform/window/dialog_template.h"

namespace qalt {

enum class FunctionControl { Category = 1051, List = 1056, Help = 1110 };
extern const platform::DialogTemplate kInsertFunctionDialog;

enum class DefineNameControl { RefersTo = 1019, Name = 1031, List = 1088 };
extern const platform::DialogTemplate kDefineNameDialog;

// These are one list each.
enum class PickControl { List = 1029 };
extern const platform::DialogTemplate kInsertNameDialog;
extern const platform::DialogTemplate kQuickEntryDialog;
extern const platform::DialogTemplate kInsertCharacterDialog;
extern const platform::DialogTemplate kValidationListDialog;

}  // namespace qalt
