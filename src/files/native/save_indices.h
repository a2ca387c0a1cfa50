// Decides which shared objects are written, and numbers them densely in the order of their tables.
#pragma once

#include <span>
#include <vector>

#include "files/code_verifier.h"
#include "files/native/sheet_extract.h"
#include "model/workbook.h"

namespace qalt::native {

// The save indices of one of the format tables.
class Numbering {
 public:
  explicit Numbering(int table_size) : save_indices_(table_size, kUnsaved) {}

  // An index outside the table stands for record 0, as it does in the table.
  void Mark(int index);
  void MarkFirst(int count);
  void Finish();

  int operator[](int index) const { return Has(index) ? save_indices_[index] : 0; }
  // The table's indices of the records to write, in order.
  const std::vector<int>& written() const { return written_; }

 private:
  bool Has(int index) const { return static_cast<size_t>(index) < save_indices_.size(); }

  std::vector<int> save_indices_;
  std::vector<int> written_;
};

// Texts and code are numbered by use, so that what only the undo history or a running task holds
// stays out of the file. Blobs, names and books keep their save indices while this object lives.
class SaveIndices {
 public:
  SaveIndices(Workbook& workbook, std::span<const SheetExtract> sheets, bool whole_workbook);
  ~SaveIndices();
  SaveIndices(const SaveIndices&) = delete;
  SaveIndices& operator=(const SaveIndices&) = delete;

  // A copy of the tokens, with save indices. Code that no reader would accept is Error::FileWrite.
  std::vector<uint8_t> SavedTokens(CodeBlock code) const;
  // What the file calls another workbook; 0 stays 0.
  int BookSaveIndex(int book) const;

  // What to write, as indices into the pools and tables, in order. Book 0 is not among the books.
  std::vector<int> strings;
  std::vector<int> code;
  std::vector<int> names;
  std::vector<int> books;
  Numbering cell_formats;
  Numbering fonts;
  Numbering number_formats;

 private:
  void MarkSheet(const SheetExtract& extract);
  void MarkValue(const CellValue& value);
  void MarkOperands(CodeBlock block);
  void MarkNameForSave(int index);
  void MarkBook(int book);
  void NumberFormats();
  void NumberTheRest();

  Workbook& workbook_;
  bool whole_workbook_;
  std::vector<int> unvisited_names_;
};

}  // namespace qalt::native
