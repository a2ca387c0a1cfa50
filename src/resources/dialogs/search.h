// Find and Replace, and the small boxes that step through the matches.
#pragma once

#include "platform/window/dialog_template.h"

namespace qalt {

enum class FindControl {
  Text = 1019,
  Order = 1021,
  LookIn = 1022,
  EntireCells = 1025,
  CaseSensitive = 1026,
  Wildcards = 1086,
};
extern const platform::DialogTemplate kFindDialog;

extern const platform::DialogTemplate kFindNextBox;

enum class ReplaceControl {
  Text = 1019,
  Order = 1021,
  EntireCells = 1023,
  CaseSensitive = 1024,
  Replacement = 1025,
};
extern const platform::DialogTemplate kReplaceDialog;

extern const platform::DialogTemplate kReplaceNextBox;

}  // namespace qalt
