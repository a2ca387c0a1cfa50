/*
 * Keeps the list of workbooks that formulas refer to by index, with their sheets. Names are
 * shortened before they are stored or compared. FindOrAdd and Replace mark a book as held until
 * ReleaseHolds clears the marks.
 */
#include "model/book/external_books.h"

#include "model/code/reference_operand.h"
#include "model/foundation/text.h"

namespace qalt {

std::u16string_view KeptBookName(std::u16string_view name) {
  return name.substr(0, name.find(u'\0'));
}

std::u16string_view KeptBookSheetName(std::u16string_view name) {
  return KeptBookName(name).substr(0, kMaxSheetNameLength);
}

std::optional<int> ExternalBook::AddSheet(std::u16string_view name) {
  auto sheet = TryMakeUnique<ExternalSheet>(*this);
  if (!sheet) return std::nullopt;
  // Taken before the sheet is added, so it equals the position the sheet gets.
  sheet->index = sheets.size();
  sheet->name = KeptBookSheetName(name);
  return sheets.Add(std::move(sheet));
}

// Fills entry 0 under empty names, so that a search for empty names finds this workbook.
ExternalBookList::ExternalBookList() { FindOrAdd({}, {}); }

ExternalBook* ExternalBookList::FindOrAdd(std::u16string_view directory,
                                          std::u16string_view file_name, bool search) {
  // Stored names end before a NUL, so an uncut one would never match and would be added again.
  directory = KeptBookName(directory);
  file_name = KeptBookName(file_name);
  for (const auto& book : *this) {
    if (search && EqualsNoCase(book->directory, directory) &&
        EqualsNoCase(book->file_name, file_name)) {
      book->held = true;
      return book.get();
    }
  }
  // The size is the index that the new book would get, and Replace appends when given it.
  return size() > kLastOperandIndex ? nullptr : Replace(size(), directory, file_name);
}

ExternalBook* ExternalBookList::Replace(int index, std::u16string_view directory,
                                        std::u16string_view file_name) {
  auto book = TryMakeUnique<ExternalBook>();
  if (!book) return nullptr;
  book->directory = KeptBookName(directory);
  book->file_name = KeptBookName(file_name);
  book->index = index;
  book->held = true;
  // Replacing destroys the old book and its sheets, so pointers to them end here.
  if (index < size()) {
    (*this)[index] = std::move(book);
  } else if (!Add(std::move(book))) {
    return nullptr;
  }
  return (*this)[index].get();
}

void ExternalBookList::ReleaseHolds() {
  for (const auto& book : *this) book->held = false;
}

void ExternalBookList::ResetSaveIndices() {
  for (const auto& book : *this) book->save_index = kUnsaved;
}

}  // namespace qalt
