// The inside of the event loop. The program is called only from here or from a tap, so that input
// can be held back during long work, and scripted input takes the same road as the user's.
#pragma once

#include <functional>

#include "platform/window/keys.h"

namespace qalt::platform::loop {

// Serves the program until the flag is set or the program quits.
void WaitFor(const bool& done);

// Input is delivered in order, one piece at each turn of the loop.
void QueueKey(KeyPress press);
void QueueInput(std::function<void()> deliver);
// Input that also answers TakePendingTap.
void QueueTap(std::function<void()> deliver);
// Waits for a turn of the outermost loop.
void QueueForMainWindow(std::function<void()> call);

// Whether TakePendingTap is looking at the host's events, which must not reach the program now.
bool IsPolling();

}  // namespace qalt::platform::loop
