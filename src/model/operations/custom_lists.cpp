/*
 * Converts custom lists between an array and one stored string, and finds and steps through their
 * items. Commas end items and semicolons end lists, as in "a,b,;c,d,;". FindInCustomLists returns
 * a cursor at the match, which NextCustomListItem then moves round the list.
 */
#include "model/operations/custom_lists.h"

#include "model/foundation/text.h"
#include "resources/strings.h"

namespace qalt {
namespace {

// The text up to and including its last `end`.
std::u16string_view EndedPart(std::u16string_view text, char16_t end) {
  const size_t last = text.rfind(end);
  return last == std::u16string_view::npos ? std::u16string_view() : text.substr(0, last + 1);
}

}  // namespace

void LoadDefaultCustomLists(StringArray& lists) {
  SplitCustomLists(lists, LoadString(StringId::DefaultCustomLists));
}

void SplitCustomLists(StringArray& lists, std::u16string_view text) {
  lists.DeleteAllStrings();
  text = EndedPart(text, kCustomListEnd);
  while (const auto list = TakeNextListItem(text, kCustomListEnd)) lists.AddCopy(*list);
}

std::u16string JoinCustomLists(const StringArray& lists, size_t limit) {
  std::u16string text;
  for (const std::u16string& list : lists) {
    // The 1 is for the semicolon. Lists are taken whole up to the first that does not fit: with a
    // limit of 10, two lists of 4 characters give 5 and then 10, so the second is left out.
    if (text.size() + list.size() + 1 >= limit) break;
    text += list;
    text += kCustomListEnd;
  }
  return text;
}

std::optional<CustomListCursor> FindInCustomLists(const StringArray& lists,
                                                  std::u16string_view word) {
  for (const std::u16string& list : lists) {
    CustomListCursor next{EndedPart(list, kCustomItemEnd)};
    while (next.position < next.list.size()) {
      // Reading an item moves the cursor on, so its place is kept beforehand.
      const CustomListCursor item = next;
      if (EqualsNoCase(NextCustomListItem(next), word)) return item;
    }
  }
  return std::nullopt;
}

std::u16string_view NextCustomListItem(CustomListCursor& cursor) {
  if (cursor.position >= cursor.list.size()) cursor.position = 0;
  const std::u16string_view rest = cursor.list.substr(cursor.position);
  const std::u16string_view item = rest.substr(0, rest.find(kCustomItemEnd));
  // Steps over the comma too: in "a,bc," the item at 2 moves the position to 5, the end, and the
  // next call starts again at 0.
  cursor.position += item.size() + 1;
  return item;
}

}  // namespace qalt
