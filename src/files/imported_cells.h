// What the readers of text and of dBase tables share.
#pragma once

#include "model/sheet.h"

namespace qalt {

// A field of delimited or pasted text is cut to this.
inline constexpr size_t kMaxFieldLength = 1000;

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
