// Reads text as a user means it. See also CellValue::ParseInput. None of these raises an error.
#pragma once

#include <optional>
#include <string_view>

#include "model/cell_value.h"

namespace qalt {

// The number, logical value or date that the text reads as; empty for any other text.
CellValue ParseNonText(std::u16string_view text);
// What the text means when it may not be a formula: one that starts with "=" stays a text.
ParsedInput ParseConstant(std::u16string_view text);

std::optional<double> ParseNumberText(std::u16string_view text);
// The serial of a date without a time of day.
std::optional<double> ParseWholeDate(std::u16string_view text);

}  // namespace qalt
