#include "platform/window/internal/fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/characters.h"
#include "platform/window/device_context.h"
#include "platform/window/internal/qt_bridge.h"

namespace qalt::platform {
namespace {

constexpr int kDefaultPixelSize = 12;
constexpr int kLargestPixelSize = 2000;
constexpr size_t kCacheSize = 128;

struct UsualFace {
  std::u16string_view name;
  std::u16string_view stand_in;
};

// The stand-ins have the same widths as the faces that workbooks were laid out with.
constexpr UsualFace kUsualFaces[] = {
    {u"Tahoma", u"Liberation Sans"},
    {u"Arial", u"Liberation Sans"},
    {kFixedPitchFace, u"Liberation Mono"},
    {u"Times New Roman", u"Liberation Serif"},
};

QString InstalledFamily(std::u16string_view face) {
  static const QStringList installed = QFontDatabase::families();
  QString name = ToQt(face);
  if (installed.contains(name, Qt::CaseInsensitive)) return name;

  const UsualFace* usual = std::ranges::find_if(
      kUsualFaces, [&](const UsualFace& row) { return EqualsNoCase(row.name, face); });
  if (usual == std::end(kUsualFaces)) {
    // The host may know a stand-in, but is too slow to be asked about the faces of every start.
    if (!face.empty() && QFontDatabase::hasFamily(name)) return name;
    // An unknown face is treated like the first row, so the order of the table matters.
    usual = std::begin(kUsualFaces);
  }
  if (installed.contains(ToQt(usual->stand_in))) return ToQt(usual->stand_in);
  return face == kFixedPitchFace ? QStringLiteral("Monospace") : QStringLiteral("Sans Serif");
}

// The size of the em square whose lines are as high as asked.
int PixelSizeForLineHeight(QFont font, int line_height) {
  constexpr int kProbeSize = 256;
  font.setPixelSize(kProbeSize);
  const double probe_height = std::max(1.0, QFontMetricsF(font).height());
  return qRound(std::min(line_height, kLargestPixelSize) * kProbeSize / probe_height);
}

std::vector<std::shared_ptr<const HostFont>>& Cache() {
  static std::vector<std::shared_ptr<const HostFont>> cache;
  return cache;
}

// Looks the font up for each measurement instead of holding on to it, so it goes on working after
// ForgetAll.
class Measurer final : public TextMeasurer {
 public:
  void SelectFont(const LogFont& font) override { font_ = font; }
  Size TextExtent(std::u16string_view text) override { return HostFont::For(font_)->Extent(text); }
  int CharactersThatFit(std::u16string_view text, int width) override {
    return HostFont::For(font_)->CharactersThatFit(text, width);
  }

 private:
  LogFont font_;
};

}  // namespace

struct HostFont::Metrics {
  Metrics(const QFont& font, int described_height) : host(font) {
    const double natural_height = std::max(1.0, host.height());
    line_height = described_height > 0 ? described_height : qRound(natural_height);
    // The ascent shrinks or grows with the line height: a natural height of 20 with an ascent of
    // 16 becomes 12 at a described height of 15.
    ascent = qRound(host.ascent() * line_height / natural_height);
  }

  QFontMetricsF host;
  int line_height;
  int ascent;
};

std::shared_ptr<const HostFont> HostFont::For(const LogFont& description) {
  auto& cache = Cache();
  auto found = std::ranges::find_if(
      cache, [&](const auto& font) { return font->description_ == description; });
  if (found == cache.end()) {
    // The last entry is the one unused for longest. Whoever still holds that font keeps it alive
    // through the shared pointer, and the same goes for ForgetAll.
    if (cache.size() == kCacheSize) cache.pop_back();
    found = cache.insert(cache.end(), std::make_shared<HostFont>(description));
  }
  // The most recently used come first.
  std::rotate(cache.begin(), found, found + 1);
  return cache.front();
}

void HostFont::ForgetAll() { Cache().clear(); }

HostFont::HostFont(const LogFont& description)
    : description_(description), font_(std::make_unique<QFont>(InstalledFamily(description.face))) {
  font_->setBold(description.weight > (kNormalWeight + kBoldWeight) / 2);
  font_->setItalic(description.italic);
  font_->setUnderline(description.underline);
  font_->setStrikeOut(description.strikeout);
  // Without these a text's width would depend on the magnification, and its colour on the monitor.
  font_->setHintingPreference(QFont::PreferVerticalHinting);
  font_->setStyleStrategy(QFont::NoSubpixelAntialias);
  font_->setKerning(false);

  int size = kDefaultPixelSize;
  // A positive height is that of a line, a negative one is the size of the em square, so -16 gives
  // 16 pixels, and 0 takes the default. The style has to be set before this, because the probe
  // measures the font as it is.
  if (description.height > 0) size = PixelSizeForLineHeight(*font_, description.height);
  if (description.height < 0) size = -std::max(description.height, -kLargestPixelSize);
  // Qt does not accept a pixel size of zero or less, which a very small line height could round
  // to.
  font_->setPixelSize(std::max(1, size));
}

HostFont::~HostFont() = default;

const HostFont::Metrics& HostFont::metrics() const {
  if (!metrics_) metrics_ = std::make_unique<Metrics>(*font_, description_.height);
  return *metrics_;
}

int HostFont::ascent() const { return metrics().ascent; }

Size HostFont::Extent(std::u16string_view text) const {
  return {qRound(metrics().host.horizontalAdvance(ToQt(text))), metrics().line_height};
}

int HostFont::CharactersThatFit(std::u16string_view text, int width) const {
  size_t fitting = 0;
  size_t most = text.size();
  if (Extent(text).width <= width) fitting = most;
  while (fitting < most) {
    // The first `fitting` characters are known to fit and more than `most` are not. Rounding up
    // makes the search end when the two are one apart. With 10 characters 10 wide and a width of
    // 35, it tries 5, 2, 3 and 4 and returns 3.
    const size_t count = (fitting + most + 1) / 2;
    if (Extent(text.substr(0, count)).width <= width) {
      fitting = count;
    } else {
      most = count - 1;
    }
  }
  // A character made of two surrogates is not cut in half; it is left out whole.
  if (fitting > 0 && fitting < text.size() && QChar::isLowSurrogate(text[fitting])) --fitting;
  return static_cast<int>(fitting);
}

TextMeasurer& ScreenMeasurer() {
  static Measurer measurer;
  return measurer;
}

std::vector<std::u16string> FontFaces() {
  std::vector<std::u16string> faces;
  // These come first and are listed even if not installed, since InstalledFamily finds something
  // for them.
  for (const UsualFace& usual : kUsualFaces) faces.emplace_back(usual.name);
  for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
    std::u16string face = family.toStdU16String();
    // Qt marks a family that several foundries supply as "Family [Foundry]".
    const bool is_plain_name = !family.contains(u'[');
    if (is_plain_name && QFontDatabase::isSmoothlyScalable(family) &&
        std::ranges::find(faces, face) == faces.end()) {
      faces.push_back(std::move(face));
    }
  }
  return faces;
}

}  // namespace qalt::platform
