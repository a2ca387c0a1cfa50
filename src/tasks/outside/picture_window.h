// The window in which a task shows a picture.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/window/event_loop.h"
#include "platform/window/picture_view.h"

namespace qalt {

class PictureWindow {
 public:
  PictureWindow();

  // A file that is no picture leaves the window blank. With a period, it closes by itself.
  void Show(std::u16string_view path, std::optional<std::chrono::milliseconds> period);
  // After Show: waits for a tap, Back, Escape or the end of the period.
  void RunModal() { view_->Run(); }
  void Close();

 private:
  void CreateHostWindow() { view_.emplace(u"Qalt"); }
  void LoadPicture(std::u16string_view path);
  void PictureTimerProc() { Close(); }

  std::optional<platform::PictureView> view_;
  platform::Timer timer_;
};

}  // namespace qalt
