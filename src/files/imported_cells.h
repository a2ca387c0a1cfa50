// What the readers of text and of dBase tables share.
#pragma once

#include <string_view>

#include "model/sheet.h"

namespace qalt {

// A field of delimited or pasted text is cut to this.
inline constexpr size_t kMaxFieldLength = 1000;
// A cell holds a text of this many characters at most.
inline constexpr size_t kMaxCellTextLength = 2048;

// Tells, once when a read or a paste has ended, of the texts that it cut to what a cell holds.
// There is one at a time; a cut while there is none is not told.
class ImportedTextCuts {
 public:
  ImportedTextCuts();
  ~ImportedTextCuts();
  ImportedTextCuts(const ImportedTextCuts&) = delete;
  ImportedTextCuts& operator=(const ImportedTextCuts&) = delete;

  static void Note();
  // Shows the warning when a text was cut and no error is pending.
  void Report() const;

 private:
  static inline ImportedTextCuts* current_ = nullptr;
  bool noted_ = false;
};

// The text that a file or the clipboard gives a cell, cut to what a cell holds.
std::u16string_view CutToCell(std::u16string_view text);
// The text result of a formula, cut to what a formula can make.
std::u16string_view CutToResult(std::u16string_view text);
// The constant, with its text cut to what a cell holds.
OwnedValue HeldToCell(OwnedValue value);

// The cell keeps its format. An empty value empties it, but creates none.
inline void StoreImportedValue(Sheet& sheet, CellPosition at, OwnedValue value) {
  const Cell* old = sheet.CellAt(at);
  if (old || !value->IsEmpty())
    sheet.SetCell(at, std::move(value), old ? std::max(old->format, 0) : 0);
}

// Tells the user at once that something was left out, without failing the import.
inline void ShowImportWarning(Error warning) {
  if (ErrorStatus::IsPending()) return;
  ErrorStatus::Set(warning);
  ErrorStatus::Report();
}

}  // namespace qalt
