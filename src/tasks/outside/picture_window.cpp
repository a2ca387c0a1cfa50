#include "tasks/outside/picture_window.h"

#include "model/foundation/paths.h"

namespace qalt {
namespace {

constexpr platform::Id kPictureTimer = 8194;

}  // namespace

PictureWindow::PictureWindow() : timer_(kPictureTimer, [this] { PictureTimerProc(); }) {}

void PictureWindow::Show(std::u16string_view path,
                         std::optional<std::chrono::milliseconds> period) {
  CreateHostWindow();
  LoadPicture(path);
  if (period) timer_.Start(*period);
}

void PictureWindow::Close() {
  timer_.Stop();
  if (view_) view_->Close();
}

void PictureWindow::LoadPicture(std::u16string_view path) {
  // Reading a pipe or a device could wait for ever.
  if (FileExists(path)) view_->Load(path);
}

}  // namespace qalt
