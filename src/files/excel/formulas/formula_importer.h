// Makes formulas, names and rule formulas of the current workbook from a file's tokens.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "files/excel/formulas/ptg_reader.h"

namespace qalt {

// One reference to a block of the code pool, or to none.
class SharedCode {
 public:
  SharedCode() = default;
  // Puts a copy of the code into the pool.
  explicit SharedCode(CodeBlock code) : index_(OwnedCode(code).MoveToPool()) {}
  SharedCode(const SharedCode& other) : index_(other.NewReference()) {}
  SharedCode& operator=(SharedCode other) noexcept {
    std::swap(index_, other.index_);
    return *this;
  }
  ~SharedCode() { ReleaseCode(index_); }

  bool IsShared() const { return index_ != kNoBlob && CodePool().ReferenceCount(index_) > 1; }
  CodeBlock block() const { return PooledCode(index_); }
  [[nodiscard]] int NewReference() const { return CodePool().AddRef(index_); }

 private:
  int index_ = kNoBlob;
};

// What cannot be translated gets code that gives !!NA, and keeps the result that the file holds.
class FormulaImporter {
 public:
  explicit FormulaImporter(Dialect dialect);

  PtgTables& tables() { return tables_; }

  // A name may use later names and sheets, so its tokens wait for TranslateNames.
  void AddName(std::u16string name, Bytes tokens);
  // Passes over one of the file's names.
  void SkipName() { tables_.names.emplace_back(); }
  void TranslateNames();

  // A formula that gives !!NA until it is given other code. Empty when memory runs out.
  OwnedValue NewFormula(CellPosition at, const CellValue& result) const;
  // Equal formulas above or beside each other share their code.
  void AttachXlsFormulaCode(FormulaCell& formula, Bytes tokens);
  SharedCode TranslateShared(CellPosition first, Bytes tokens);
  // Absent when it cannot be translated.
  OwnedCode TranslateRule(Bytes tokens);

  // The results in the file stand, unless some depend on chance or on the time. Excel also marks
  // formulas as volatile that are not so here; that alone is not worth the results of those that
  // could not be translated.
  void RecalculateIfVolatile() const;

 private:
  struct PendingName {
    int index;
    std::vector<uint8_t> tokens;
  };

  PtgTables tables_;
  PtgReader reader_;
  SharedCode not_available_;
  std::vector<PendingName> pending_names_;
  std::array<SharedCode, kColumnCount> last_in_column_;
};

}  // namespace qalt
