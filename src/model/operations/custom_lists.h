// The lists that let a fill continue "Jan" with "Feb". Each item of a list ends with a comma.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/foundation/string_array.h"

namespace qalt {

inline constexpr char16_t kCustomItemEnd = u',';
inline constexpr char16_t kCustomListEnd = u';';

// Replaces the lists by the months, the weekdays and the Roman numerals.
void LoadDefaultCustomLists(StringArray& lists);
// Replaces the lists by those of the stored form. Text after the last semicolon is ignored.
void SplitCustomLists(StringArray& lists, std::u16string_view text);
// The stored form of as many lists as stay below `limit` characters.
std::u16string JoinCustomLists(const StringArray& lists, size_t limit);

// A place in a list, valid until the lists change.
struct CustomListCursor {
  std::u16string_view list;
  size_t position = 0;
};

// The first item that equals the word without regard to case.
std::optional<CustomListCursor> FindInCustomLists(const StringArray& lists,
                                                  std::u16string_view word);
// The item at the cursor, which moves on to the next one, and from the last to the first.
std::u16string_view NextCustomListItem(CustomListCursor& cursor);

}  // namespace qalt
