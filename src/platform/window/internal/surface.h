// The pixels that a device context draws on, kept between paints.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/geometry.h"

class QImage;
class QPainter;
class QWidget;

namespace qalt::platform {

// Each pixel of the screen is a whole number of the surface's, so that inverting and scrolling
// stay exact under any magnification.
class Surface {
 public:
  Surface();
  ~Surface();

  // Whether it has the widget's size and sharpness.
  bool Fits(const QWidget& widget) const;
  // Becomes a white surface that fits the widget.
  void FitTo(const QWidget& widget);

  Rect bounds() const;
  int scale() const;
  QImage& image() const { return *image_; }

  void Invert(const Rect& rect);
  // Copies the pixels of a rectangle to where it lies after the move. Both must be in bounds.
  void Move(const Rect& from, int dx, int dy);
  void Show(QPainter& painter) const;

 private:
  uint32_t* Line(int y);

  std::unique_ptr<QImage> image_;
};

}  // namespace qalt::platform
