// Defined names, which are found without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/code/code_block.h"
#include "model/foundation/grow_array.h"

namespace qalt {

struct DefinedName {
  std::u16string name;
  OwnedCode code;  // Absent when the name stands for nothing; it then gives !!Name.
  int save_index = kUnsaved;
};

// Excel stores its built-in names as a one-character code. This gives such a name's text, such as
// "Print_Area", and any other name as it is.
std::u16string_view BuiltinNameText(std::u16string_view name);

// Compiled code names an entry by its index.
class NameTable : public GrowArray<DefinedName> {
 public:
  static constexpr int kMaxSize = UINT16_MAX + 1;

  std::optional<int> Find(std::u16string_view name) const;
  // A full table is Error::OutOfMemory.
  std::optional<int> Append(DefinedName entry);
  // The name stays, so that the indices of the others do.
  void FreeEntryCode(int index);

  // Compiles the text at the active cell and makes the name stand for it. Nothing, with the
  // compiler's error pending, when it does not compile. Defined in engine/.
  std::optional<int> Define(std::u16string_view name, std::u16string_view formula_text);
  // As seen from the active cell, with its "=". Defined in engine/.
  std::u16string GetFormulaText(int index) const;
};

}  // namespace qalt
