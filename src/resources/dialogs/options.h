// The pages of Options.
#pragma once

#include "platform/window/dialog_template.h"

namespace qalt {

// Sorted by number, not by place: FormulaBar has the highest number yet comes first on the page.
enum class ViewOptionsControl {
  Headers = 1026,
  Gridlines = 1027,
  ZeroValues = 1028,
  FormulaBar = 1071
};
extern const platform::DialogTemplate kViewOptionsPage;

// FullScreenZoomOn and AutoSave are check boxes; FullScreenZoom and AutoSaveMinutes are the number
// fields beside them.
enum class GeneralOptionsControl {
  FullScreenZoom = 1019,
  AutoSaveMinutes = 1031,
  MoveAfterEnter = 1081,
  FullScreenZoomOn = 1091,
  AutoSave = 1092,
};
extern const platform::DialogTemplate kGeneralOptionsPage;

enum class CustomListsControl { Delete = 1032, Import = 1035, List = 1082 };
extern const platform::DialogTemplate kCustomListsPage;

}  // namespace qalt
