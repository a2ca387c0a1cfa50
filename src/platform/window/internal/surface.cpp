/*
 * Keeps a drawing in an image with a whole number of device pixels to each logical one. Callers
 * give logical coordinates, which the methods multiply by that scale to reach the pixels. FitTo
 * must come before drawing, as it sets the size and scale.
 */
#include "platform/window/internal/surface.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtMath>
#include <cstring>
#include <span>

namespace qalt::platform {
namespace {

// Rounded up, so a ratio of 1.5 gives 2 and the image is shrunk when shown.
int ScaleOf(const QWidget& widget) { return qCeil(widget.devicePixelRatio()); }
QSize DeviceSizeOf(const QWidget& widget) {
  // At least one pixel, since an image of no size could not be drawn on.
  return widget.size().expandedTo({1, 1}) * ScaleOf(widget);
}

}  // namespace

Surface::Surface() : image_(std::make_unique<QImage>()) {}
Surface::~Surface() = default;

bool Surface::Fits(const QWidget& widget) const {
  return scale() == ScaleOf(widget) && image_->size() == DeviceSizeOf(widget);
}

void Surface::FitTo(const QWidget& widget) {
  if (!Fits(widget)) *image_ = QImage(DeviceSizeOf(widget), QImage::Format_RGB32);
  image_->setDevicePixelRatio(ScaleOf(widget));
  // Erases the old drawing even when the image is reused.
  image_->fill(Qt::white);
}

Rect Surface::bounds() const {
  return {0, 0, image_->width() / scale(), image_->height() / scale()};
}

int Surface::scale() const { return qRound(image_->devicePixelRatio()); }

uint32_t* Surface::Line(int y) { return reinterpret_cast<uint32_t*>(image_->scanLine(y)); }

void Surface::Invert(const Rect& rect) {
  const Rect inside = IntersectRects(rect, bounds());
  const int factor = scale();
  for (int y = inside.top * factor; y < inside.bottom * factor; ++y) {
    for (uint32_t& pixel : std::span(Line(y) + inside.left * factor, RectWidth(inside) * factor)) {
      // Flips the colour bits and leaves alpha alone; a second call restores the picture.
      pixel ^= RGB_MASK;
    }
  }
}

// Does not clip: source and target must both lie within the bounds.
void Surface::Move(const Rect& from, int dx, int dy) {
  const int factor = scale();
  const int height = RectHeight(from) * factor;
  for (int i = 0; i < height; ++i) {
    // Each line is read before it is overwritten.
    const int y = from.top * factor + (dy > 0 ? height - 1 - i : i);
    // Unlike memcpy, memmove allows the overlap of a sideways move.
    std::memmove(Line(y + dy * factor) + (from.left + dx) * factor, Line(y) + from.left * factor,
                 sizeof(QRgb) * RectWidth(from) * factor);
  }
}

void Surface::Show(QPainter& painter) const {
  const bool is_shrunk = painter.device()->devicePixelRatio() != scale();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, is_shrunk);
  painter.drawImage(0, 0, *image_);
}

}  // namespace qalt::platform
