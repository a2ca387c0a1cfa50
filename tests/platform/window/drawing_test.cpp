/*
 * Tests drawing, repainting and text measuring by their results. The painting tests give the
 * fixture a `paint` handler, cause a repaint by invalidating, scrolling or resizing, and compare
 * grabbed pixels or the area that the handler received. The handler must be set before the grab,
 * which also brings out pending paints.
 */
#include <string>

#include "platform/window/window_test.h"

namespace qalt::platform {
namespace {

using DrawingTest = WindowTest;
constexpr Color kRed{255, 0, 0};

TEST_F(DrawingTest, InversionHonoursTheClipAndUndoesItself) {
  paint = [](const PaintEvent& event) {
    event.dc.FillRect(event.area, kRed);
    event.dc.DrawText({12, 12}, u"Text");
  };
  const automation::Pixels plain = automation::GrabClientArea();

  paint = [](const PaintEvent& event) {
    { const ClipScope scope(event.dc, {0, 0, 1, 1}); }
    event.dc.ExcludeClip({40, 40, 50, 50});
    // Nothing is filled here, so this inverts the red already on the screen: at (10,59), {255,0,0}
    // becomes {0,255,255}. The bottom edge is exclusive, so (10,60) stays red, as does (100,20),
    // which lies outside the invalidated area.
    event.dc.InvertRectArea({10, 10, 1 << 30, 60});
  };
  window.Invalidate({0, 0, 100, 100});
  const automation::Pixels inverted = automation::GrabClientArea();
  EXPECT_EQ(inverted.At({10, 59}), (Color{0, 255, 255}));
  for (const Point spared : {Point{9, 59}, Point{10, 60}, Point{40, 40}, Point{100, 20}}) {
    EXPECT_EQ(inverted.At(spared), kRed) << spared.x << "," << spared.y;
  }

  window.Invalidate({0, 0, 100, 100});
  EXPECT_TRUE(automation::GrabClientArea() == plain);
}

TEST_F(DrawingTest, ScrollingEqualsAFullRepaint) {
  Point origin;
  Rect painted;
  paint = [&](const PaintEvent& event) {
    painted = event.area;
    event.dc.FillRect(event.area, kWhite);
    for (int i = -10; i < 30; ++i) {
      event.dc.DrawText({origin.x + i * 13, origin.y + i * 9}, u"Scrolling text");
    }
  };
  window.Update();
  for (const Point step : {Point{0, 17}, Point{0, -40}, Point{33, 0}, Point{-5, 0}}) {
    // The origin moves first, because the strip that Scroll uncovers is painted from it.
    origin = {origin.x + step.x, origin.y + step.y};
    window.Scroll(window.ClientRect(), step.x, step.y);
    const automation::Pixels scrolled = automation::GrabClientArea();
    // One part of each step is zero, so the sum gives the strip's thickness: {0, -40} must repaint
    // a height of 40, not the whole window.
    EXPECT_EQ(step.x ? RectWidth(painted) : RectHeight(painted), std::abs(step.x + step.y));
    window.Invalidate();
    EXPECT_TRUE(automation::GrabClientArea() == scrolled) << step.x << "," << step.y;
  }
}

TEST_F(DrawingTest, ResizingRepaintsTheNewClientArea) {
  Rect painted;
  paint = [&](const PaintEvent& event) { painted = event.area; };
  Play({[] { automation::Resize({400, 300}); }});
  EXPECT_EQ(window.ClientRect().right, 400);
  EXPECT_EQ(painted, window.ClientRect());
}

TEST_F(DrawingTest, MeasuresAgreeWithEachOther) {
  TextMeasurer& measurer = ScreenMeasurer();
  measurer.SelectFont({.face = u"No Such Face", .height = 14});
  const std::u16string_view text = u"Wide and thin";
  EXPECT_EQ(measurer.TextExtent(text).height, 14);
  // The exact width of a prefix must fit all its characters, and one pixel less must lose exactly
  // one.
  for (int count = 1; count <= std::ssize(text); ++count) {
    const int width = measurer.TextExtent(text.substr(0, count)).width;
    EXPECT_EQ(measurer.CharactersThatFit(text, width), count);
    EXPECT_EQ(measurer.CharactersThatFit(text, width - 1), count - 1);
  }
}

}  // namespace
}  // namespace qalt::platform
