// Drawing, in the screen's own pixels however much the window is magnified.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "platform/geometry.h"

namespace qalt::platform {

inline constexpr int kPixelsPerInch = 96;

// The system's colours, which no desktop theme changes.
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kLightGray{192, 192, 192};
inline constexpr Color kWindowColor = kWhite;
inline constexpr Color kWindowTextColor = kBlack;
inline constexpr Color kButtonFaceColor{224, 227, 231};

// An empty face name is the system font. This one has a fixed pitch.
inline constexpr std::u16string_view kFixedPitchFace = u"Courier New";

struct Pen {
  // The thinnest line that the display has. It is not smoothed, and so very fast.
  static constexpr int kHairline = 0;

  Color color = kBlack;
  int width = 1;
};

// A place between pixels, which magnification shows. Whole numbers are the centres of pixels.
struct FinePoint {
  double x = 0;
  double y = 0;
};

// A small picture written as text, one character for each pixel. A character that the palette
// lacks is transparent.
struct Bitmap {
  struct Ink {
    char symbol = 0;
    Color color;
  };
  std::span<const std::string_view> rows;
  std::span<const Ink> palette;
};

class Surface;

// Draws on a window or a control for the length of one paint. It starts with the system font and
// with the clip on the area to be painted, outside which nothing is ever drawn.
class DeviceContext final : public TextMeasurer {
 public:
  DeviceContext(Surface& surface, const Rect& area);
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;
  ~DeviceContext() override;

  void SelectFont(const LogFont& font) override;
  Size TextExtent(std::u16string_view text) override;
  int CharactersThatFit(std::u16string_view text, int width) override;

  void FillRect(const Rect& rect, Color color);
  // Inverts every pixel, so that doing it twice changes nothing.
  void InvertRectArea(const Rect& rect);
  // A horizontal or vertical line stops one pixel short of `to`.
  void DrawLine(Point from, Point to, Pen pen = {});
  // The outline of a shape is one pixel wide, and lies inside the rectangle.
  void DrawRectangle(const Rect& rect, Color fill, Color outline = kBlack);
  void DrawEllipse(const Rect& rect, Color fill, Color outline = kBlack);
  void DrawPolygon(std::span<const Point> corners, Color fill, Color outline = kBlack);
  void DrawPolygon(std::span<const FinePoint> corners, Color fill, Color outline = kBlack);
  void DrawBitmap(Point top_left, const Bitmap& bitmap);

  // One line in the current font, with nothing drawn behind it.
  void DrawText(Point top_left, std::u16string_view text, Color color = kBlack);
  void DrawClippedText(Point top_left, std::u16string_view text, const Rect& clip,
                       Color color = kBlack);
  // Centred both ways in the rectangle, and clipped to it.
  void DrawCenteredText(const Rect& rect, std::u16string_view text, Color color = kBlack);

  void IntersectClip(const Rect& rect);
  void ExcludeClip(const Rect& rect);

 private:
  friend class ClipScope;
  struct State;
  std::unique_ptr<State> state_;
};

// Narrows the clip to a rectangle, and at its end puts back the clip that it found.
class ClipScope {
 public:
  ClipScope(DeviceContext& dc, const Rect& rect);
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;
  ~ClipScope();

 private:
  DeviceContext& dc_;
};

// Measures as a device context does, outside any paint.
TextMeasurer& ScreenMeasurer();

// The faces to offer, all scalable: the usual ones first, then the other installed ones.
std::vector<std::u16string> FontFaces();

}  // namespace qalt::platform
