// Works the program as a user would, for the driver and the end-to-end tests.
//
// Input is queued, and the event loop takes one piece each time it would wait, at whatever modal
// depth. Once the queue is empty and all is painted, the loop calls the input hook instead.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/message.h"
#include "platform/window/dialog.h"

namespace qalt::platform::automation {

// The hook queues input, calls into the program or calls Quit, which unwinds every modal loop. If
// what it calls opens a dialog, it is called again from inside that. An empty one removes it.
void SetInputHook(std::function<void()> hook);
// Stands in for QALT_SCREEN, for windows made from now on.
void SetScreenSize(std::optional<Size> size);

// Reads "Down", "F2", "Space", "Ctrl+Home", "Shift+Tab" or one character. Nothing for other names.
std::optional<KeyPress> ParseKey(std::u16string_view name);

void PressKey(const KeyPress& press);
void TypeText(std::u16string_view text);
// To the top window, closing any open menu. The id of a dialog's button or box clicks it.
void SendCommand(Id id);
// A point of the whole window, bars included.
void Tap(Point point);
void Resize(Size size);
void RequestClose();
// As if a second start had named the file.
void RequestOpen(std::u16string_view path);

// The period of the running timer with that id.
std::optional<std::chrono::milliseconds> TimerPeriod(Id timer);
// Has it tick, if it runs.
void FireTimer(Id timer);

// Yes: boxes close at once with Yes or OK. No: with No or Cancel, or OK when that is alone.
// That goes for a box that is already up as well.
enum class BoxAnswers { Manual, Yes, No };
void SetBoxAnswers(BoxAnswers answers);
// Hears of every message box as it opens.
void SetBoxObserver(std::function<void(const Message&)> observer);
// Hears of every new title of the main window, also of those that come and go during long work.
void SetTitleObserver(std::function<void(std::u16string_view)> observer);

struct ControlDescription {
  Id id;
  ControlKind kind = ControlKind::Label;
  std::u16string text;  // Of a password: one "*" for each character.
  bool enabled = true;
  bool visible = true;
  CheckState check = CheckState::Unchecked;
  std::vector<std::u16string> items;
  int selection = kNoSelection;
};

enum class WindowKind { Main, Dialog, MessageBox, Picture };

struct WindowDescription {
  WindowKind kind = WindowKind::Main;
  Id dialog;  // Of a property sheet: its current page.
  std::u16string caption;
  SoftKeyBar soft_keys;
  Id focus;
  std::vector<ControlDescription> controls;  // A box has its text as one paragraph.
  // The innermost menu that is open over the window, if any is, and its highlighted item.
  std::vector<MenuItem> menu;
  int menu_selection = kNoSelection;
  std::optional<std::u16string> tip;  // Of the main window.
  Rect tip_rect;                      // Where the tip is, in the client area.
};

WindowDescription DescribeTopWindow();

// Device pixels, row by row: `scale` of them each way for one pixel of the screen.
struct Pixels {
  Size size;
  int scale = 1;
  std::vector<Color> colors;

  // The colour of one of the screen's pixels.
  Color At(Point point) const { return colors[(point.y * size.width + point.x) * scale]; }
  bool operator==(const Pixels&) const = default;
};

// Paints whatever is invalid, and brings it to the display.
void FinishPainting();
// What the program has drawn in the main window's client area, without anything over it.
Pixels GrabClientArea();
// Writes the whole window as a PNG file.
bool SaveScreenshot(std::u16string_view path);

}  // namespace qalt::platform::automation
