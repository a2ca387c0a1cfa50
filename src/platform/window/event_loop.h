// The connection to the display, the event loop and what it calls.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/geometry.h"
#include "platform/window/id.h"

namespace qalt::platform {

enum class Display { Desktop, Offscreen };

// Everything in this folder needs one of these alive, and only one may be. When there is no
// display to connect to, the constructor says so in one line and ends the process with status 1.
class GuiApplication {
 public:
  explicit GuiApplication(Display display = Display::Desktop);
  GuiApplication(const GuiApplication&) = delete;
  GuiApplication& operator=(const GuiApplication&) = delete;
  ~GuiApplication();

 private:
  struct Host;
  std::unique_ptr<Host> host_;
};

inline constexpr Size kKeyboardScreen{320, 240};

// The device's screen, bars included: what QALT_SCREEN asks for, or kKeyboardScreen. Resizing the
// window does not change it. Needs no GuiApplication.
Size ScreenSize();

// Serves the main window until Quit. May be run again afterwards.
void RunEventLoop();
// Ends RunEventLoop. Until it has returned, every dialog, box and menu is cancelled at once.
void Quit();
// Whether Quit is unwinding the loops, so that dialogs end as soon as they open.
bool IsQuitting();

// Calls the function when the program next waits for input, be that inside a dialog.
void PostCall(std::function<void()> call);

// For long work: whether the user has tapped or pressed Back or Escape, which is then used up.
// Keeps the window alive, holds back all other input, timers and posted calls, and costs only a
// look at the clock when it was called a moment ago. False when there is no window.
bool TakePendingTap();

// Calls a function periodically while the program waits for input, be that inside a dialog.
// Only a running timer needs the GuiApplication.
class Timer {
 public:
  Timer(Id id, std::function<void()> tick);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  // Starts it, or starts it afresh.
  void Start(std::chrono::milliseconds period);
  void Stop();

 private:
  Id id_;
  std::function<void()> tick_;
};

// Shows the wait cursor for its lifetime, except while a dialog, a box or a picture is up.
class WaitCursor {
 public:
  WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor();
};

}  // namespace qalt::platform
