// Go to, Zoom and About.
#pragma once

#include "platform/window/dialog_template.h"

namespace qalt {

enum class GoToControl { Reference = 1019 };
extern const platform::DialogTemplate kGoToDialog;

enum class ZoomControl { Percent = 1019 };
extern const platform::DialogTemplate kZoomDialog;

extern const platform::DialogTemplate kAboutDialog;

}  // namespace qalt
