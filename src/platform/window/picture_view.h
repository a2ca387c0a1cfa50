// A picture shown over the whole window.
#pragma once

#include <memory>
#include <string_view>

namespace qalt::platform {

class PictureScreen;

class PictureView {
 public:
  explicit PictureView(std::u16string_view title);
  PictureView(const PictureView&) = delete;
  PictureView& operator=(const PictureView&) = delete;
  ~PictureView();

  // Reads the file. When that fails, the view shows only its light gray background.
  bool Load(std::u16string_view path);
  // Shows it centred, and shrunk if it is too large, until a tap, Back, Escape or Close.
  void Run();
  void Close();

 private:
  std::unique_ptr<PictureScreen> screen_;
};

}  // namespace qalt::platform
