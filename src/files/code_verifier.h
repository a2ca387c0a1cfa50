// Checks code that comes from a file or the clipboard before anything walks or runs it.
#pragma once

#include <string>
#include <unordered_set>

#include "model/code/code_block.h"
#include "model/foundation/bytes.h"

namespace qalt {

// How many of each thing the code may name.
struct CodeLimits {
  int strings = 0;
  int names = 0;
  int books = 1;  // This workbook is book 0.
};

// Whether the tokens, End included, are fit for a cell, a defined name or a validation rule: whole
// and known, with indices within the limits, jumps that go forward onto tokens, and calls of
// worksheet functions alone, each with a number of arguments that it takes. Every path must leave
// exactly one value, each token finding on the stack what it takes, and so must the tokens read
// in order without the jumps, as the formula's text has them. Every operand holds a value that the
// program defines: a finite number or date, a known error, reference flags of relative parts
// alone. Nothing of a task or an edit script passes, value constants included.
bool VerifyFormulaCode(Bytes tokens, const CodeLimits& limits);

// Whether the code is what its own text compiles to in the current workbook, so that what the
// formula bar shows is what runs. Where one opcode stands for the same as another, as a reference
// to deleted cells gives the !!Ref that its text shows, the two agree; parentheses only shape the
// text, and other programs' code leaves them out where the order of the operators needs them. The
// rest agrees to the byte, texts and names by their text, and jumps by the token they land on.
bool IsCodeOfItsText(CodeBlock code, CellOrigin origin);

// The same check for the code that one file or paste brings. It checks code that computes as some
// code checked before, as the copies of a formula do, only once, which holds while the workbook's
// names and sheets stay as they are. The code's relative parts read back alike at every origin,
// since they wrap around the sheet.
class CodeOfItsTextCheck {
 public:
  bool Passes(CodeBlock code);

 private:
  std::unordered_set<std::string> passed_;
};

// Whether compiled task code is whole and known, calls only named entries with numbers of
// arguments that they take, and leaves nothing on the stack at its End, its loops and branches
// agreeing on what lies there.
bool VerifyTaskCode(Bytes tokens);

}  // namespace qalt
