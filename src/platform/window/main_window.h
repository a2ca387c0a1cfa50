// The program's one window: a title bar, the client area and the soft-key bar.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/window/device_context.h"
#include "platform/window/keys.h"
#include "platform/window/soft_keys.h"

namespace qalt::platform {

// The client area keeps its pixels between paints, so a paint may change only what differs.
struct PaintEvent {
  DeviceContext& dc;
  Rect area;
};
// A key that the client area has the focus for. Soft keys and Help never come this way.
struct KeyEvent {
  KeyPress press;
};
// An input method has begun to compose. An edit control given the focus now takes that over.
struct CompositionEvent {};
// From a soft key or one of its menus.
struct CommandEvent {
  Id id;
};
// The client area has another size, and all of it is invalid.
struct ResizeEvent {};
// The window has become the desktop's active one.
struct ActivateEvent {};
// A soft key's menu is about to be shown, so this is the last moment to change its items.
struct MenuEvent {};
// Also sent from inside a dialog that does not answer it itself.
struct HelpEvent {};
// The user asks to close the window, which stays until the program quits. Over a dialog or a box
// the request cancels that instead.
struct CloseEvent {};
// A second start of the program names a file by its full path. Held back while a dialog, a box or
// a menu is up, and while any other event is being handled.
struct OpenFileEvent {
  std::u16string path;
};

using WindowEvent = std::variant<PaintEvent, KeyEvent, CompositionEvent, CommandEvent, ResizeEvent,
                                 ActivateEvent, MenuEvent, HelpEvent, CloseEvent, OpenFileEvent>;

class ClientScreen;
class Frame;

// Dialogs, boxes and menus appear inside it, so it must outlive them. There is one at a time.
class MainWindow {
 public:
  using Procedure = std::function<void(const WindowEvent&)>;

  // Shows the window. The constructor itself sends no event.
  MainWindow(std::u16string_view title, Procedure procedure);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Shows at once, also in the middle of long work.
  void SetTitle(std::u16string_view title);
  Rect ClientRect() const;

  void SetSoftKeys(SoftKeyBar bar);
  // To change the menus, which are read when they open.
  SoftKeyBar& soft_keys();

  // The invalid area is the bounding box of all that was invalidated since the last paint. It is
  // painted before the program next waits for input.
  void Invalidate();
  void Invalidate(const Rect& rect);
  bool HasInvalidArea() const;
  // Paints the invalid area now, unless a paint is already under way.
  void Update();
  // Moves the pixels inside the rectangle, and invalidates the part of it that they leave.
  void Scroll(const Rect& rect, int dx, int dy);

  // Takes the keys back from an edit control.
  void SetFocus();

  // The tip is a framed, centred text that floats over the client area.
  static Size TipSize(std::u16string_view text, const LogFont& font, int max_width);
  void ShowTip(std::u16string_view text, const LogFont& font, const Rect& rect);
  void HideTip();

 private:
  friend class EditControl;
  std::unique_ptr<Frame> frame_;
  std::unique_ptr<ClientScreen> screen_;
};

}  // namespace qalt::platform
