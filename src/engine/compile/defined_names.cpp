// Defined names from their text, and back to it.
#include "engine/compile/compiler.h"
#include "engine/text/formula_text.h"
#include "model/recalc_list.h"
#include "model/workbook.h"

namespace qalt {

// A text that does not compile leaves the table untouched, because the entry is built and stored
// only after the code exists.
std::optional<int> NameTable::Define(std::u16string_view name, std::u16string_view formula_text) {
  OwnedCode code = CompileToCode(formula_text, ActiveCellOrigin());
  if (!code) return std::nullopt;
  const std::optional<int> index = Find(name);
  DefinedName entry{std::u16string(name), std::move(code)};
  // A known name keeps its index when redefined, so code that holds the index still reaches it.
  if (!index) return Append(std::move(entry));
  (*this)[*index] = std::move(entry);
  // Formulas may already use the old definition.
  CurrentRecalcList().MarkDirty();
  return index;
}

std::u16string NameTable::GetFormulaText(int index) const {
  if (!HasIndex(index) || !(*this)[index].code) return {};
  return FormulaTextWriter::Write((*this)[index].code, ActiveCellOrigin());
}

}  // namespace qalt
