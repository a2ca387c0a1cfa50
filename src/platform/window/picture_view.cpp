/*
 * Reads a picture file and shows it on a modal screen of its own. PictureView passes its calls to
 * a PictureScreen, which keeps the decoded picture, so Load can come before Run or replace the
 * picture while it is shown. A tap, a cancel key or Close ends the run.
 */
#include "platform/window/picture_view.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include "platform/host_path.h"
#include "platform/window/internal/qt_bridge.h"
#include "platform/window/internal/screen.h"

namespace qalt::platform {

class PictureScreen final : public Screen {
 public:
  explicit PictureScreen(std::u16string_view title) : title_(title) {}

  bool Load(std::u16string_view path) {
    QImageReader reader(QFile::decodeName(HostPath(path).c_str()));
    // The content decides the format, so a file with a misleading extension still loads.
    reader.setDecideFormatFromContent(true);
    // Applies the orientation stored in the file, so that a photo taken sideways appears upright.
    reader.setAutoTransform(true);
    picture_ = reader.read();
    Refresh();
    return !picture_.isNull();
  }

  std::optional<std::u16string> Title() const override { return title_; }
  SoftKeyBar* SoftKeys() override { return &soft_keys_; }
  bool IsOpaque() const override { return true; }

  bool HandleKey(const KeyPress& press) override {
    if (IsCancelKey(press.key)) Close();
    // Other keys are swallowed too.
    return true;
  }

  void HandleCommand(Id /*id*/) override {}

  void Describe(automation::WindowDescription& description) override {
    description = {.kind = automation::WindowKind::Picture, .caption = title_};
  }

 private:
  void Paint(QPainter& painter) override {
    // Covers the whole area, as IsOpaque promises.
    painter.fillRect(ToQt(area()), ToQt(kLightGray));
    if (picture_.isNull()) return;
    const QSize space = widget().size();
    // Shrinks but never enlarges: in a space of 240 by 320, a picture of 800 by 600 becomes 240 by
    // 180, while one of 100 by 80 keeps its size.
    const QSize size =
        picture_.size().boundedTo(picture_.size().scaled(space, Qt::KeepAspectRatio));
    const QSize margin = (space - size) / 2;
    // Scales to device pixels for sharpness: at a ratio of 2, 480 by 360 pixels fill the 240 by
    // 180 rectangle.
    painter.drawImage(QRect(QPoint(margin.width(), margin.height()), size),
                      picture_.scaled(size * widget().devicePixelRatio(), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation));
  }

  void OnPress(Point /*point*/) override { Close(); }

  std::u16string title_;
  SoftKeyBar soft_keys_;
  QImage picture_;
};

PictureView::PictureView(std::u16string_view title)
    : screen_(std::make_unique<PictureScreen>(title)) {}

PictureView::~PictureView() = default;

bool PictureView::Load(std::u16string_view path) { return screen_->Load(path); }
void PictureView::Run() { screen_->RunModal(); }
void PictureView::Close() { screen_->Close(); }

}  // namespace qalt::platform
