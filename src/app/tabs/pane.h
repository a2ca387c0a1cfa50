// The small areas of the strip below the grid. The layout gives that strip no room.
#pragma once

#include "platform/window/main_window.h"

namespace qalt {

class Pane {
 public:
  explicit Pane(platform::MainWindow& window) : window_(window) {}
  virtual ~Pane() = default;
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;

  // Paints when the bounds meet the area, and tells whether it did.
  bool PaintIfVisible(platform::DeviceContext& dc, const platform::Rect& area) const {
    if (!RectsOverlap(bounds, area)) return false;
    Paint(dc);
    return true;
  }
  void Invalidate() {
    if (!IsRectEmpty(bounds)) window_.Invalidate(bounds);
  }

  platform::Rect bounds;

 private:
  virtual void Paint(platform::DeviceContext& dc) const = 0;

  platform::MainWindow& window_;
};

// The box between the sheet tabs and the horizontal scroll bar.
class TabSplitter final : public Pane {
 public:
  using Pane::Pane;

 private:
  void Paint(platform::DeviceContext& dc) const override {
    dc.DrawRectangle(bounds, platform::kLightGray);
  }
};

}  // namespace qalt
