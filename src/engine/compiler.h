// From the text of a formula or a task to compiled code.
#pragma once

#include <optional>
#include <string_view>

#include "model/code/code_buffer.h"

namespace qalt {

enum class CompileMode { Formula, Task };

// An error that is pending when it starts counts as the compiler's own failure.
class FormulaCompiler {
 public:
  // Appends the code of the text, which may start with "=", for the cell at `origin`. On failure
  // the error is pending, and the result is where in the text (after any "=") it was found.
  // A task declares its variables in the workbook's current ones.
  static std::optional<int> Compile(std::u16string_view text, CodeBuffer& out, CellOrigin origin,
                                    CompileMode mode = CompileMode::Formula);
};

// A formula value, not yet evaluated; nothing, with the error pending, when it does not compile.
std::optional<OwnedValue> CompileFormula(std::u16string_view text, CellOrigin origin);

// The cells that the text names. With an origin it may be any formula that gives a reference.
// Without one it is plain A1 text, and the result names a sheet only if the text does.
std::optional<ReferenceArea> ParseReferenceText(std::u16string_view text,
                                                std::optional<CellOrigin> origin = std::nullopt);

}  // namespace qalt
