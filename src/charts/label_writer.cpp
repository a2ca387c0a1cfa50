#include "charts/label_writer.h"

#include <algorithm>

namespace qalt {

std::u16string ShortenToWidth(std::u16string_view text, int width,
                              platform::TextMeasurer& measurer) {
  constexpr std::u16string_view kEllipsis = u"\u2026";
  if (measurer.TextExtent(text).width <= width) return std::u16string(text);
  const int kept = measurer.CharactersThatFit(text, width - measurer.TextExtent(kEllipsis).width);
  return std::u16string(text.substr(0, kept)).append(kEllipsis);
}

void LabelWriter::Write(std::u16string_view text, platform::Point at, Anchor anchor) {
  // The room that a line leaves above and below its letters, which neighbours may share.
  constexpr int kLeading = 2;
  if (text.empty()) return;

  const platform::Size size = dc_.TextExtent(text);
  if (anchor == Anchor::Center) at.x -= size.width / 2;
  if (anchor == Anchor::Right) at.x -= size.width;
  const platform::Rect box = platform::MoveRectInside(
      {at.x, at.y, at.x + size.width, at.y + size.height}, DeflateRect(frame_, 2, 1));

  const platform::Rect ink = DeflateRect(box, -1, kLeading);
  const auto overlaps = [&](const platform::Rect& other) { return RectsOverlap(ink, other); };
  if (std::ranges::any_of(written_, overlaps)) return;
  written_.push_back(ink);
  if (RectsOverlap(ink, busy_)) {
    for (const int dy : {-1, 0, 1}) {
      for (const int dx : {-1, 0, 1}) {
        dc_.DrawText({box.left + dx, box.top + dy}, text, platform::kWindowColor);
      }
    }
  }
  dc_.DrawText({box.left, box.top}, text, platform::kWindowTextColor);
}

}  // namespace qalt
