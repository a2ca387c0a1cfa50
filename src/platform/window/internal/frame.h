// The host's window: the two bars, and the stack of screens between them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/internal/screen.h"
#include "platform/window/main_window.h"

class QObject;

namespace qalt::platform {

class Frame final : public Canvas {
 public:
  // The one frame, which exists as long as the main window does.
  static Frame& Get();
  static bool Exists();

  explicit Frame(MainWindow::Procedure procedure);
  ~Frame() override;

  // Gives an event to the main window's procedure.
  void Send(const WindowEvent& event) const { procedure_(event); }

  void Show();
  void BringToFront();
  Rect ScreenArea() const;

  void Push(Screen& screen);
  void Pop();
  Screen* top() const { return screens_.empty() ? nullptr : screens_.back(); }
  const std::vector<Screen*>& screens() const { return screens_; }

  // Brings the screens that can be seen up to date. Returns whether any had work to do.
  bool Settle();
  void RefreshBars();
  // Counts the wait cursors that are alive.
  void AddWaiters(int count);

  void HandleKey(const KeyPress& press);
  automation::WindowDescription Describe();

 private:
  void Paint(QPainter& painter) override;
  void OnPress(Point point) override;
  void OnResize() override;

  void OnTopChanged();
  void RefreshCursor();
  void PressSoftKey(Key key);
  std::u16string Title() const;
  SoftKeyBar& SoftKeys() const;
  Rect TitleBar() const;
  Rect SoftKeyArea(Key key) const;

  MainWindow::Procedure procedure_;
  std::vector<Screen*> screens_;
  std::unique_ptr<QObject> input_filter_;
  int waiters_ = 0;
};

}  // namespace qalt::platform
