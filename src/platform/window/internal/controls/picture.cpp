// The control on which a dialog draws for itself.
#include <QPainter>
#include <QWidget>

#include "platform/window/internal/canvas.h"
#include "platform/window/internal/controls/control.h"
#include "platform/window/internal/surface.h"
#include "platform/window/internal/theme.h"

namespace qalt::platform {
namespace {

class Picture final : public Canvas, public Control, public Drawable {
 public:
  explicit Picture(const ControlSite& site) : Canvas(&site.parent), Control(site) {}

  QWidget& Widget() override { return widget(); }
  std::u16string Text() const override { return {}; }
  int NaturalWidth() const override { return 0; }

  // Forgets the last tap too, so that a redraw asked for by the program is not taken for another
  // press. OnPress clears only the flag, and its point reaches OnDraw.
  void Invalidate() override {
    tap_.reset();
    is_valid_ = false;
  }

  bool Settle() override {
    if (!surface_.Fits(widget())) Invalidate();
    if (is_valid_) return false;
    // Set before OnDraw is called, so that an Invalidate from within the handler is kept and
    // brings another drawing at the next Settle.
    is_valid_ = true;
    surface_.FitTo(widget());
    DeviceContext dc(surface_, area());
    listener().OnDraw(dc, area(), tap_);
    Refresh();
    return true;
  }

 private:
  // Shows what Settle has drawn on the surface. The dialog is not asked to draw again when the
  // widget merely needs repainting.
  void Paint(QPainter& painter) override {
    surface_.Show(painter);
    theme::DrawFieldBorder(painter, area(), /*focused=*/false, /*enabled=*/false);
  }

  void OnPress(Point point) override {
    tap_ = point;
    is_valid_ = false;
  }

  Surface surface_;
  std::optional<Point> tap_;
  bool is_valid_ = false;
};

}  // namespace

std::unique_ptr<Control> MakePicture(const ControlSite& site) {
  return std::make_unique<Picture>(site);
}

}  // namespace qalt::platform
