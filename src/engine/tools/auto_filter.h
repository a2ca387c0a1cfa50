// The test behind a custom filter. Sheet::ApplyAutoFilter hides the rows.
#pragma once

#include <string_view>

#include "model/rules/auto_filter.h"

namespace qalt {

// The comparisons look at the values, in the order of sorting, and the other operators at the
// texts, with case. FilterOperator::None passes everything, and an unknown operator nothing.
bool TestFilterCondition(const CellValue& value, const CellValue& operand, std::u16string_view text,
                         std::u16string_view operand_text, FilterOperator op);

}  // namespace qalt
