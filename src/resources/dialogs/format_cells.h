// The pages of Format Cells, and the dialogs that make number formats.
#pragma once

#include "platform/window/dialog_template.h"

namespace qalt {

enum class NumberPageControl { Category = 1051, Formats = 1003, New = 1035, Delete = 1032 };
extern const platform::DialogTemplate kNumberPage;

enum class AlignControl { Horizontal = 1004, Vertical = 1044, Wrap = 1045, Merge = 1046 };
extern const platform::DialogTemplate kAlignPage;

// Used by both font pages, so code that works with these ids fits either one.
enum class FontControl {
  Face = 1005,
  Size = 1006,
  Color = 1007,
  BackColor = 1008,
  Bold = 1009,
  Italic = 1010,
  Underline = 1011,
};
extern const platform::DialogTemplate kFontPage;
extern const platform::DialogTemplate kWideFontPage;  // Of a device with a keyboard.

enum class BorderControl { Left = 1014, Right = 1015, Top = 1016, Bottom = 1017, Outline = 1018 };
extern const platform::DialogTemplate kBorderPage;

enum class ProtectControl { Locked = 1098, Hidden = 1058 };
extern const platform::DialogTemplate kProtectPage;

// The ids do not follow the layout: Decimals comes after the four affixes but has the lowest
// value.
enum class NumberFormatControl {
  Prefix = 1053,
  Suffix = 1054,
  NegativePrefix = 1055,
  NegativeSuffix = 1057,
  Decimals = 1019,
  Thousands = 1052,
};
extern const platform::DialogTemplate kNumberFormatDialog;

// Several values also occur in NumberFormatControl: 1055 is NegativePrefix there and
// FirstSeparator here, so an id means something only together with its dialog. The five date
// controls are numbered 1063, 1055, 1064, 1065 and 1066 in reading order, so they cannot be
// reached by counting up from FirstPart.
enum class DateTimeControl {
  HasDate = 1057,
  FirstPart = 1063,
  FirstSeparator = 1055,
  SecondPart = 1064,
  SecondSeparator = 1065,
  ThirdPart = 1066,
  HasTime = 1058,
  Time = 1053,
};
extern const platform::DialogTemplate kDateTimeFormatDialog;

}  // namespace qalt
