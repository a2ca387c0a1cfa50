/*
 * Paints the bar beside the row or column headers that shows how lines are grouped. One painter
 * serves both axes: it turns positions along the lines and across the levels into rectangles, and
 * is made anew for each call. It fills the bar, adds the numbered level buttons if headers are
 * shown, and then visits each shown line. A line gets a dot when it has a level, and a button,
 * with a bracket over its group, when it ends a deeper group.
 */
#include "app/paint/outline_bars.h"

#include "app/application.h"
#include "app/paint/drawing.h"
#include "model/foundation/text.h"

namespace qalt {
namespace {

constexpr int kStroke = 2;  // Of a dot and of a bracket.

int OutlineButtonSize() { return App().ScaleWidthByZoom(kOutlineButtonSize); }

platform::LogFont OutlineFont(std::u16string_view face = {}) {
  constexpr int kHeight = 8;
  platform::LogFont font = InitDefaultLogFont(kHeight * TextZoom(ActiveSheet().zoom) / kNormalZoom);
  font.face = face;
  return font;
}

// "Along" follows the lines of the axis, and "across" goes from one level to the next.
class OutlineBarPainter {
 public:
  OutlineBarPainter(platform::DeviceContext& dc, Axis axis, const platform::Rect& bar)
      : dc_(dc), axis_(axis), bar_(bar) {}

  void Paint() {
    // A sheet without an outline on this axis leaves the bar's pixels untouched.
    if (sheet_.outline_depth[axis_] == 0) return;
    dc_.FillRect(bar_, platform::kButtonFaceColor);
    if (App().ShowsHeaders()) PaintLevelButtons();

    const int cells_start = Start(App().layout().cells_area, axis_);
    // Marks of a line half scrolled out, and brackets that begin before the view, would otherwise
    // run over the level buttons.
    const platform::ClipScope clip(dc_, WithSpan(bar_, axis_, cells_start, End(bar_, axis_)));
    // Selected after the level buttons, which use a font of their own.
    dc_.SelectFont(OutlineFont(platform::kFixedPitchFace));
    for (const ShownLine& shown : App().ShownLines(axis_)) PaintLine(shown);
  }

 private:
  int Level(int line) const { return sheet_.OutlineLevel(axis_, line); }
  // With a size of 10 and a bar that starts at 0, level 0 starts at 1 and level 2 at 21.
  int StartOfLevel(int level) const { return Start(bar_, Across(axis_)) + size_ * level + 1; }

  // For rows "along" is vertical and for columns horizontal; the two spans replace both sides of
  // the empty rectangle.
  platform::Rect Box(int along, int across, int length, int breadth) const {
    return WithSpan(WithSpan({}, axis_, along, along + length), Across(axis_), across,
                    across + breadth);
  }

  void PaintLevelButtons() {
    dc_.SelectFont(OutlineFont());
    const int along = Start(App().layout().work_area, axis_) + kStroke;
    for (int level = 0; level < sheet_.outline_depth[axis_]; ++level) {
      DrawButtonFace(dc_, Box(along, StartOfLevel(level), size_, size_), IntToText(level + 1));
    }
  }

  void PaintLine(const ShownLine& shown) {
    const int level = Level(shown.line);
    const int middle = (shown.start + shown.end) / 2;
    if (level > 0) {
      const int across = StartOfLevel(level) + size_ / 2;
      dc_.FillRect(Box(middle - 1, across, kStroke, kStroke), platform::kBlack);
    }
    if (shown.line == 0 || level >= Level(shown.line - 1)) return;

    const int button_start = middle - size_ / 2;
    // The line just before the summary tells whether its group is folded away; a folded group
    // shows a plus and no bracket.
    const bool is_collapsed = sheet_.IsLineHidden(axis_, shown.line - 1);
    if (!is_collapsed) PaintBracket(shown.line, button_start);
    DrawButtonFace(dc_, Box(button_start, StartOfLevel(level), size_, size_),
                   is_collapsed ? u"+" : u"-");
  }

  // From the first line of the group to its summary line's button.
  void PaintBracket(int summary, int end) {
    const int level = Level(summary);
    int first = summary;
    while (first > 0 && Level(first - 1) > level) --first;
    const int start = App().StartOfLine(axis_, first) + 1;
    const int across = StartOfLevel(level) + size_ / 2 - 1;
    // The length is held at 0 when the button begins before the group does.
    dc_.FillRect(Box(start, across, std::max(end - start, 0), kStroke), platform::kBlack);
    // The short end of the bracket, pointing toward the deeper levels at the group's first line.
    dc_.FillRect(Box(start, across, kStroke, kStroke + size_ / 3), platform::kBlack);
  }

  platform::DeviceContext& dc_;
  const Axis axis_;
  const platform::Rect bar_;
  // Read once, so the sheet and the zoom must not change while a bar is painted.
  const Sheet& sheet_ = ActiveSheet();
  const int size_ = OutlineButtonSize();
};

}  // namespace

void PaintRowOutlineBar(platform::DeviceContext& dc, const platform::Rect& bar) {
  OutlineBarPainter(dc, Axis::Rows, bar).Paint();
}

void PaintColumnOutlineBar(platform::DeviceContext& dc, const platform::Rect& bar) {
  OutlineBarPainter(dc, Axis::Columns, bar).Paint();
}

}  // namespace qalt
