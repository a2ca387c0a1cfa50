// The shared objects of a file or a paste: texts, code, names, other books and formats.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "files/code_verifier.h"
#include "files/contexts.h"
#include "files/native/records.h"

namespace qalt::native {

// Collects them apart from the workbook, so that they can be checked before anything changes.
// Once they are loaded it translates save indices into the workbook's.
class SavedTables {
 public:
  SavedTables(Workbook& workbook, ImportMode mode, int version);
  ~SavedTables();
  SavedTables(const SavedTables&) = delete;
  SavedTables& operator=(const SavedTables&) = delete;

  // False for a record of another kind. Fails the body when it makes no sense.
  bool Take(RecordType type, ByteReader& body);

  bool HasString(int save_index) const;
  bool HasCode(uint32_t save_index) const { return std::cmp_less(save_index, code_spans_.size()); }
  // Whether tokens with save indices are sound. No tokens at all stand for no code.
  bool IsSoundOrAbsent(Bytes tokens) const;
  // Whether all code of cells and names is sound.
  bool IsSound() const;

  // The sheets that the workbook has lost since the code was saved, which it is renumbered for.
  void SetDeletedSheets(std::span<const int> indices) { deleted_sheets_ = indices; }
  // Adds them to the workbook. A paste shares what the workbook has already, and may leave the
  // formats out. False when it cannot hold them.
  bool Load(bool with_formats);
  bool loaded() const { return loaded_; }
  bool is_paste() const { return mode_ == ImportMode::Paste; }

  // Once they are loaded. A format beyond the table becomes 0.
  OwnedValue Value(const CellValue& saved) const;
  int CodeIndex(uint32_t save_index) const { return code_[save_index]; }
  int CellFormatIndex(int save_index) const;
  OwnedCode LoadCode(Bytes tokens);
  bool calls_volatile_function() const { return calls_volatile_function_; }

 private:
  struct Span {
    size_t start = 0;
    size_t size = 0;
  };
  struct Name {
    std::u16string text;
    Span code;
  };
  struct Book {
    std::u16string path;
    std::vector<std::u16string> sheet_names;
    std::vector<int> sheets;  // Their indices in the loaded book.
  };

  Span TakeCode(ByteReader& body);
  Bytes Tokens(Span span) const { return Bytes(tokens_).subspan(span.start, span.size); }
  void TakeBook(ByteReader& body);
  void TakeLegacyCellFormat(ByteReader& body);

  bool LoadBooks();
  bool LoadNames();
  void LoadFormatsOfFile();
  void LoadFormatsOfPaste();

  Workbook& workbook_;
  ImportMode mode_;
  int version_;
  std::span<const int> deleted_sheets_;
  bool loaded_ = false;
  bool calls_volatile_function_ = false;
  CodeOfItsTextCheck code_of_its_text_;

  GrowArray<uint8_t> tokens_;  // Of all code, one block after the other.
  GrowArray<Span> code_spans_;
  std::vector<Name> saved_names_;
  std::vector<Book> saved_books_;
  std::vector<FontRecord> saved_fonts_;
  std::vector<NumberFormat> saved_number_formats_;
  std::vector<CellFormat> saved_cell_formats_;
  bool has_full_cell_formats_ = false;

  // By save index. The first two hold one reference each.
  GrowArray<int> strings_;
  GrowArray<int> code_;
  std::vector<int> names_;
  std::vector<int> books_;
  std::vector<int> cell_formats_;
};

}  // namespace qalt::native
