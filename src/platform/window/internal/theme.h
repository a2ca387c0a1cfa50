// The look that all screens share: colours, measures and small marks.
#pragma once

#include <string_view>

#include "platform/window/device_context.h"

class QFont;
class QPainter;
class QString;

namespace qalt::platform::theme {

inline constexpr Color kAccent{22, 101, 72};
inline constexpr Color kAccentTint{218, 238, 228};
inline constexpr Color kSelectedText{172, 218, 194};
inline constexpr Color kSoftKeyBar{38, 46, 52};
inline constexpr Color kSurface{244, 246, 247};
inline constexpr Color kText{24, 28, 32};
inline constexpr Color kSecondaryText{96, 104, 112};
inline constexpr Color kDisabledText{152, 158, 164};
inline constexpr Color kBorder{150, 158, 165};
inline constexpr Color kDivider{214, 219, 223};

inline constexpr int kBarHeight = 20;
inline constexpr int kRowHeight = 18;
inline constexpr int kMargin = 6;
inline constexpr int kGap = 4;

enum class Weight { Normal, Bold };
enum class Align { Left, Center, Right };
enum class Direction { Left, Right, Down };

// Sets the application's style, palette and font, whatever the desktop prefers.
void Install();

// The interface's font, which is smaller on the narrowest screens.
QFont Font(Weight weight = Weight::Normal);
int TextWidth(std::u16string_view text, Weight weight = Weight::Normal);
int LineHeight();
int WrappedHeight(std::u16string_view text, int width);

// One line, centred vertically. Ends in an ellipsis if it is too long.
void DrawLine(QPainter& painter, const Rect& rect, std::u16string_view text, Color color,
              Align align = Align::Left, Weight weight = Weight::Normal);
// Wrapped, and centred vertically.
void DrawWrapped(QPainter& painter, const Rect& rect, std::u16string_view text, Color color);

void DrawPanel(QPainter& painter, const Rect& rect, Color fill, Color border);
// The outline of a field, which is heavier while it has the focus.
void DrawFieldBorder(QPainter& painter, const Rect& rect, bool focused, bool enabled);
// Marks are centred in their rectangle.
void DrawArrow(QPainter& painter, const Rect& rect, Direction direction, Color color);
void DrawCheckMark(QPainter& painter, const Rect& rect, Color color);
// At the right edge of a view that shows only a part of its content.
void DrawScrollThumb(QPainter& painter, const Rect& view, int offset, int content_height);

}  // namespace qalt::platform::theme
