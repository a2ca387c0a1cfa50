// From compiled code back to the text of a formula.
#pragma once

#include <string>

#include "model/code/code_block.h"

namespace qalt {

class FormulaTextWriter {
 public:
  // The text, with its "=", of the code as it reads at `origin`. A formula that is too long for the
  // editor is Error::FormulaTooComplex, and its text is then incomplete.
  static std::u16string Write(CodeBlock code, CellOrigin origin);
};

}  // namespace qalt
