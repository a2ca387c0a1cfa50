// From values to the text that shows them.
#pragma once

#include <string>

#include "model/cell_value.h"
#include "model/formats/number_format.h"
#include "platform/font.h"

namespace qalt {

// The value through the format, or through the workbook's number format of that index.
std::u16string FormatValueForDisplay(const CellValue& value, const NumberFormat& format);
std::u16string FormatValueForDisplay(const CellValue& value, int number_format);

struct FittedText {
  std::u16string text;
  bool complete = true;  // False when it became "###" or kept fewer than six decimals.
};

// The same, made to fit a width in the measurer's font. Texts and logical values stay as they are.
FittedText FormatValueForDisplay(const CellValue& value, int number_format, int width,
                                 platform::TextMeasurer& measurer);

std::u16string DateToText(double serial);

// The General text where that reads back as the same value. Otherwise it has all the digits that
// the number needs, or the whole year.
std::u16string ExactNumberText(double number);
std::u16string ExactDateText(double serial);

enum class TrailingZeros { Keep, Strip };
// With the locale's decimal separator.
std::u16string FormatFixedDecimals(double number, int decimals,
                                   TrailingZeros zeros = TrailingZeros::Keep);

}  // namespace qalt
