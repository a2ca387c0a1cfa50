// Message boxes.
#pragma once

#include "platform/message.h"

namespace qalt::platform {

// Shows the box over whatever is on top, and waits. Back and Escape answer Cancel, else No, else
// OK.
Answer ShowMessageBox(const Message& message);

}  // namespace qalt::platform
