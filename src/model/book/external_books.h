// The other workbook files whose cells formulas read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/foundation/error_status.h"
#include "model/foundation/grow_array.h"
#include "model/grid/cell_source.h"

namespace qalt {

struct ExternalBook;

// Reads its cells from the file, and keeps them while the workbook is open. Defined in files/.
class ExternalSheet final : public CellSource {
 public:
  explicit ExternalSheet(ExternalBook& book);
  ~ExternalSheet() override;

  // !!NA when the file or the sheet cannot be read.
  CellValue GetCellValue(CellPosition at) const override;
  std::u16string GetCellText(CellPosition at) const override;
  int LastUsedRow(std::optional<int> column) const override;
  // Only where the file has a value, once it has been read; every position when it cannot be.
  std::optional<CellPosition> NextValuePosition(CellPosition at,
                                                const CellRange& range) const override;
  std::optional<ErrorValue> ErrorEverywhere() const override;

 private:
  struct Cache;
  // Reads the file the first time.
  const Cache& ReadCache() const;

  ExternalBook& book_;
  mutable std::unique_ptr<Cache> cache_;
};

// A name of another workbook or of one of its sheets as the workbook keeps it: up to a NUL, which a
// file could not keep, and a sheet's name no longer than any sheet's.
std::u16string_view KeptBookName(std::u16string_view name);
std::u16string_view KeptBookSheetName(std::u16string_view name);

struct ExternalBook {
  // Gives the new sheet's index.
  std::optional<int> AddSheet(std::u16string_view name);
  // The sheets that a span from one named sheet to another covers: those of the file from the one
  // to the other in the file's own order, which are added to `sheets` where missing. When the file
  // cannot be read or lacks one of the two, the two alone. Nothing for an index beyond `sheets`.
  // Reads the file's list of sheets the first time. Defined in files/.
  std::vector<int> SpanSheets(int first, int last);

  std::u16string directory;  // Both as written in the reference.
  std::u16string file_name;
  GrowArray<std::unique_ptr<ExternalSheet>> sheets;  // In the order first named.
  // The file's worksheets in its own order, once read; empty when it cannot be read.
  std::optional<std::vector<std::u16string>> file_sheet_names;
  int index = 0;
  int save_index = kUnsaved;
  // Handed out since a recalculation last ended, so that what refers to it may not be stored yet.
  bool held = false;
};

// Entry 0 stands for this workbook.
class ExternalBookList : public GrowArray<std::unique_ptr<ExternalBook>> {
 public:
  ExternalBookList();

  // Searches without regard to case, unless told not to. Null when a reference could not hold the
  // new book's index, or when memory runs out. The book is held.
  ExternalBook* FindOrAdd(std::u16string_view directory, std::u16string_view file_name,
                          bool search = true);
  // A new, held book in the place of the one at that index, which nothing may refer to any more.
  ExternalBook* Replace(int index, std::u16string_view directory, std::u16string_view file_name);
  void ReleaseHolds();
  void ResetSaveIndices();

  // What reading a book met that the user must hear of, though reading goes on inside the
  // recalculation, which drops its own errors. The recalculation raises it once it is over.
  Error deferred_error = Error::None;
};

}  // namespace qalt
