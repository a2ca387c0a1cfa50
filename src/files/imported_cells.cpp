/*
 * Cuts imported texts to a length limit, and notes each cut with the outermost ImportedTextCuts
 * alive, so that one warning can cover the whole read.
 */
#include "files/imported_cells.h"

#include "engine/value_stack.h"

namespace qalt {
namespace {

std::u16string_view CutToLength(std::u16string_view text, size_t length) {
  if (text.size() <= length) return text;
  ImportedTextCuts::Note();
  return text.substr(0, length);
}

}  // namespace

ImportedTextCuts::ImportedTextCuts() {
  // A read within a read tells through the outer one.
  if (!current_) current_ = this;
}

ImportedTextCuts::~ImportedTextCuts() {
  // An inner object was never current, so its end leaves the outer one in place.
  if (current_ == this) current_ = nullptr;
}

void ImportedTextCuts::Note() {
  if (current_) current_->noted_ = true;
}

void ImportedTextCuts::Report() const {
  // An inner object stays silent here, which leaves the warning to the outer one.
  if (noted_ && current_ == this) ShowImportWarning(Error::CellTextsCut);
}

std::u16string_view CutToCell(std::u16string_view text) {
  return CutToLength(text, kMaxCellTextLength);
}

std::u16string_view CutToResult(std::u16string_view text) {
  return CutToLength(text, kMaxTextLength);
}

OwnedValue HeldToCell(OwnedValue value) {
  if (!value->IsText() || value->GetString().size() <= kMaxCellTextLength) return value;
  return OwnedValue::Text(CutToCell(value->GetString()));
}

}  // namespace qalt
