#include "model/book/external_books.h"

#include "model/code/reference_operand.h"
#include "model/foundation/text.h"

namespace qalt {

std::optional<int> ExternalBook::AddSheet(std::u16string_view name) {
  auto sheet = TryMakeUnique<ExternalSheet>(*this);
  if (!sheet) return std::nullopt;
  sheet->index = sheets.size();
  sheet->name = name.substr(0, kMaxSheetNameLength);
  return sheets.Add(std::move(sheet));
}

ExternalBookList::ExternalBookList() { FindOrAdd({}, {}); }

ExternalBook* ExternalBookList::FindOrAdd(std::u16string_view directory,
                                          std::u16string_view file_name, bool search) {
  for (const auto& book : *this) {
    if (search && EqualsNoCase(book->directory, directory) &&
        EqualsNoCase(book->file_name, file_name)) {
      return book.get();
    }
  }
  auto book = size() > kLastOperandIndex ? nullptr : TryMakeUnique<ExternalBook>();
  if (!book) return nullptr;
  book->directory = directory;
  book->file_name = file_name;
  book->index = size();
  return Add(std::move(book)) ? back().get() : nullptr;
}

void ExternalBookList::ResetSaveIndices() {
  for (const auto& book : *this) book->save_index = kUnsaved;
}

}  // namespace qalt
