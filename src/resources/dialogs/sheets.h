// The list of sheets.
#pragma once

#include "platform/window/dialog_template.h"

namespace qalt {

enum class SheetsControl { List = 1029 };
extern const platform::DialogTemplate kSheetsDialog;

}  // namespace qalt
