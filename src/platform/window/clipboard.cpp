/*
 * Puts an Offer on Qt's clipboard and reads back whatever is there, this program's or another's.
 * Qt owns the Offer; CurrentOffer only watches it, so that RenderClipboard can still reach it. The
 * text is rendered at most once, when it is first asked for or by RenderClipboard, whichever comes
 * first.
 */
#include "platform/window/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <utility>

#include "platform/heap.h"
#include "platform/window/internal/qt_bridge.h"

namespace qalt::platform {
namespace {

QString TextFormat() { return QStringLiteral("text/plain"); }
QString FormatName(std::string_view format) { return QString::fromUtf8(QByteArrayView(format)); }

// What this program has put on the clipboard.
class Offer final : public QMimeData {
 public:
  explicit Offer(std::function<std::u16string()> render_text)
      : render_text_(std::move(render_text)) {}

  // Announces the text although none is stored, or nobody would know to ask for it.
  QStringList formats() const override { return QMimeData::formats() << TextFormat(); }

  const QString& Render() const {
    // The function is taken out before it is called, so it cannot run twice, and later requests
    // get the kept text.
    if (const auto render = std::exchange(render_text_, {})) text_ = ToQt(render());
    return text_;
  }

 private:
  QVariant retrieveData(const QString& format, QMetaType type) const override {
    return format == TextFormat() ? Render() : QMimeData::retrieveData(format, type);
  }

  mutable std::function<std::u16string()> render_text_;
  mutable QString text_;
};

bool HasDisplay() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Null when there is no clipboard, or nothing on it. Qt remembers another program's formats until
// the clipboard changes hands.
const QMimeData* Contents() {
  return HasDisplay() ? QGuiApplication::clipboard()->mimeData() : nullptr;
}

// Turns null when Qt deletes the offer, and RenderClipboard then does nothing.
QPointer<Offer>& CurrentOffer() {
  static QPointer<Offer> offer;
  return offer;
}

}  // namespace

bool SetClipboard(std::string_view format, std::span<const uint8_t> bytes,
                  std::function<std::u16string()> render_text) {
  if (!HasDisplay()) return false;
  auto offer = std::make_unique<Offer>(std::move(render_text));
  offer->setData(FormatName(format), QByteArrayView(bytes).toByteArray());
  // Noted before release() gives up the pointer.
  CurrentOffer() = offer.get();
  QGuiApplication::clipboard()->setMimeData(offer.release());
  return true;
}

void RenderClipboard() {
  if (CurrentOffer()) CurrentOffer()->Render();
}

bool IsClipboardFormatOnClipboard(std::string_view format) {
  const QMimeData* contents = Contents();
  return contents && contents->hasFormat(FormatName(format));
}

bool ClipboardHasText() {
  const QMimeData* contents = Contents();
  return contents && contents->hasText();
}

std::optional<std::vector<uint8_t>> ClipboardBytes(std::string_view format) {
  // Tells a format that is missing from one that is there with no bytes, as data() is empty for
  // both.
  if (!IsClipboardFormatOnClipboard(format)) return std::nullopt;
  const QByteArray bytes = Contents()->data(FormatName(format));
  if (!MayAllocate(bytes.size())) return std::nullopt;
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::optional<std::u16string> ClipboardText() {
  if (!ClipboardHasText()) return std::nullopt;
  const QString text = Contents()->text();
  // Counted in bytes: 10 code units ask for 20.
  if (!MayAllocate(text.size() * sizeof(char16_t))) return std::nullopt;
  return text.toStdU16String();
}

}  // namespace qalt::platform
