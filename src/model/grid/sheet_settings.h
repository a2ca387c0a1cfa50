// The small records that a sheet keeps besides its cells.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qalt {

inline constexpr int kNormalZoom = 100;
inline constexpr int kMinZoom = 25;
inline constexpr int kMaxZoom = 200;
// A task may go beyond what the dialogs allow.
inline constexpr int kMinTaskZoom = 10;
inline constexpr int kMaxTaskZoom = 300;

enum class Visibility { Visible = 0, Hidden = 1, VeryHidden = 2 };

// What the next refresh of the view has to do.
enum class Repaint : uint16_t { None = 0, Selection = 0x4, Full = 0x8, Scrolled = 0x10 };

constexpr Repaint operator|(Repaint a, Repaint b) {
  return static_cast<Repaint>(static_cast<uint16_t>(a) | static_cast<uint16_t>(b));
}

// Which rows, or which columns, the view shows: the frozen ones, then the scrolling pane.
struct AxisView {
  bool frozen = false;
  int first_frozen = 0;
  int last_frozen = 0;
  int first_scrolling = 0;  // The top row, or the left column.
  int first_painted = 0;    // The same at the last paint.
};

// Carried from file to file. Qalt does not print, and reads none of it.
struct PageSetup {
  // In the order that files have them; the 100 is a scale in percent.
  std::array<uint32_t, 11> words = {0, 0, 0, 0, 1, 1, 100, 0, 1, 0, 1};
  std::array<double, 4> margins = {0.75, 0.75, 1.0, 1.0};  // Inches: left, right, top, bottom.
  std::u16string header;
  std::u16string footer;
  bool operator==(const PageSetup&) const = default;
};

}  // namespace qalt
