// Arranges a dialog's controls for the size of the screen.
#pragma once

#include <memory>
#include <span>

#include "platform/window/internal/controls/control.h"

namespace qalt::platform {

using Controls = std::span<const std::unique_ptr<Control>>;

// Whether the control at that index is a label that names the next one.
bool NamesNext(Controls controls, size_t index);

// Sets the place of every visible control. Returns the height of the whole, margins included,
// which exceeds the view's only when the controls cannot all fit.
int LayOutControls(Controls controls, Size view);

}  // namespace qalt::platform
