// The question whether a command is meant for rows or for columns.
#pragma once

#include <optional>
#include <string_view>

#include "model/cell_range.h"
#include "platform/window/dialog_template.h"

namespace qalt {

// Asks, unless whole rows or columns are selected. Nothing when the user cancels.
std::optional<Axis> ChooseAxis(const platform::DialogTemplate& layout,
                               std::u16string_view help_topic);

}  // namespace qalt
