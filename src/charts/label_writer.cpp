#include "charts/label_writer.h"

#include <algorithm>

namespace qalt {
namespace {

// The room that a line leaves above and below its letters, which neighbours may share; and the
// least room between two labels on one line.
constexpr int kLeading = 2;
constexpr int kSpacing = 1;

// What a label takes of the line: its letters, one pixel each side.
platform::Rect Ink(const platform::Rect& box) { return DeflateRect(box, -kSpacing, kLeading); }

}  // namespace

std::u16string ShortenToWidth(std::u16string_view text, int width,
                              platform::TextMeasurer& measurer) {
  constexpr std::u16string_view kEllipsis = u"\u2026";
  if (measurer.TextExtent(text).width <= width) return std::u16string(text);
  const int kept = measurer.CharactersThatFit(text, width - measurer.TextExtent(kEllipsis).width);
  return std::u16string(text.substr(0, kept)).append(kEllipsis);
}

platform::Rect LabelWriter::Place(std::u16string_view text, platform::Point at, Anchor anchor,
                                  int left, int right) {
  const platform::Size size = dc_.TextExtent(text);
  if (anchor == Anchor::Center) at.x -= size.width / 2;
  if (anchor == Anchor::Right) at.x -= size.width;
  const platform::Rect bounds = DeflateRect(frame_, 2, 1);
  return platform::MoveRectInside(
      {at.x, at.y, at.x + size.width, at.y + size.height},
      {std::max(left, bounds.left), bounds.top, std::min(right, bounds.right), bounds.bottom});
}

std::pair<int, int> LabelWriter::FreeStretch(const platform::Rect& line, int x) const {
  const platform::Rect bounds = DeflateRect(frame_, 2, 1);
  int left = bounds.left;
  int right = bounds.right;
  for (const WrittenLabel& earlier : written_) {
    const platform::Rect ink = Ink(earlier.box);
    if (ink.bottom <= line.top || ink.top >= line.bottom) continue;
    if (ink.left + ink.right <= 2 * x) {
      left = std::max(left, ink.right + kSpacing);
    } else {
      right = std::min(right, ink.left - kSpacing);
    }
  }
  return {left, right};
}

void LabelWriter::Write(std::u16string_view text, platform::Point at, Anchor anchor) {
  if (text.empty()) return;
  std::u16string shown(text);
  platform::Rect box = Place(shown, at, anchor, frame_.left, frame_.right);
  const auto overlaps = [&](const WrittenLabel& earlier) {
    return RectsOverlap(Ink(box), Ink(earlier.box));
  };
  if (std::ranges::any_of(written_, overlaps)) {
    const int middle = (box.left + box.right) / 2;
    const auto [left, right] = FreeStretch(Ink(box), middle);
    shown = ShortenToWidth(text, right - left, dc_);
    box = Place(shown, at, anchor, left, right);
    // Where not even a letter fits between its neighbours, the ellipsis alone marks the label.
    if (std::ranges::any_of(written_, overlaps)) return;
  }

  if (RectsOverlap(Ink(box), busy_)) {
    for (const int dy : {-1, 0, 1}) {
      for (const int dx : {-1, 0, 1}) {
        dc_.DrawText({box.left + dx, box.top + dy}, shown, platform::kWindowColor);
      }
    }
  }
  dc_.DrawText({box.left, box.top}, shown, platform::kWindowTextColor);
  written_.push_back({std::move(shown), box});
}

}  // namespace qalt
