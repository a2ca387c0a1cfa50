// What the checking of a list rule shares with the list that the cell offers.
#pragma once

#include <optional>

#include "model/code/code_block.h"

namespace qalt {

// The cells that a list's formula gives at `origin`; nothing when it gives no reference.
std::optional<ReferenceArea> EvaluateListReference(CodeBlock code, CellOrigin origin);

}  // namespace qalt
