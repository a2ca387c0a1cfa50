/*
 * Turns a file's token strings into code for names, cells and rules. Names are first entered
 * without code and get it in TranslateNames, once the names and sheets that they may use are
 * known. Cell formulas start on the one !!NA block, which AttachXlsFormulaCode replaces if their
 * tokens can be translated.
 */
#include "files/excel/formulas/formula_importer.h"

#include "model/code/code_buffer.h"
#include "model/recalc_list.h"
#include "model/workbook.h"

namespace qalt {

FormulaImporter::FormulaImporter(Dialect dialect) : reader_(dialect, tables_) {
  CodeBuffer code;
  code.Emit(Opcode::Error, static_cast<uint16_t>(ErrorValue::NA));
  not_available_ = SharedCode(code.Detach());
}

void FormulaImporter::AddName(std::u16string name, Bytes tokens) {
  const std::optional<int> index = CurrentWorkbook().names.Append({.name = std::move(name)});
  // Goes in even when the name could not be added, so that later names keep their places.
  tables_.names.push_back(index);
  if (index && HasMemoryFor(tokens.size()))
    pending_names_.push_back({*index, {tokens.begin(), tokens.end()}});
}

void FormulaImporter::TranslateNames() {
  for (const PendingName& name : std::exchange(pending_names_, {})) {
    CurrentWorkbook().names[name.index].code =
        OwnedCode(reader_.TranslatePtgsToCode({}, name.tokens, FormulaPlace::Name));
  }
}

OwnedValue FormulaImporter::NewFormula(CellPosition at, const CellValue& result) const {
  return FormulaCell::Create(not_available_.NewReference(), CellOrigin::At(at, 0), result);
}

void FormulaImporter::AttachXlsFormulaCode(FormulaCell& formula, Bytes tokens) {
  const CellPosition at = formula.origin.position();
  const CodeBlock code = reader_.TranslatePtgsToCode(at, tokens, FormulaPlace::Cell);
  SharedCode& above = last_in_column_[at.column];
  if (code && !code.Equals(above.block())) {
    const SharedCode& beside = last_in_column_[std::max(at.column - 1, 0)];
    // Takes the left column's last code if it is equal, else pools a new copy. In column 0 both
    // are the same entry, which has just proved unequal.
    above = code.Equals(beside.block()) ? beside : SharedCode(code);
  }
  ReleaseCode(std::exchange(formula.code, (code ? above : not_available_).NewReference()));
}

SharedCode FormulaImporter::TranslateShared(CellPosition first, Bytes tokens) {
  const CodeBlock code = reader_.TranslatePtgsToCode(first, tokens, FormulaPlace::SharedCells);
  return code ? SharedCode(code) : not_available_;
}

OwnedCode FormulaImporter::TranslateRule(Bytes tokens) {
  return OwnedCode(reader_.TranslatePtgsToCode({}, tokens, FormulaPlace::Rule));
}

void FormulaImporter::RecalculateIfVolatile() const {
  const PtgReader::Volatility met = reader_.met_volatility();
  // IsShared means that something besides this member still holds the !!NA code, and recalculating
  // would overwrite such a formula's stored result.
  if (met.calls || (met.marked && !not_available_.IsShared())) CurrentRecalcList().RecalculateAll();
}

}  // namespace qalt
