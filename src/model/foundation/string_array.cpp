/*
 * Searches the list from the front, trimming the wanted text once and each item as it is compared.
 */
#include "model/foundation/string_array.h"

#include "model/foundation/text.h"

namespace qalt {

bool StringArray::ContainsText(std::u16string_view text) const {
  return std::any_of(begin(), end(), [wanted = TrimBlanks(text)](const std::u16string& item) {
    return TrimBlanks(item) == wanted;
  });
}

}  // namespace qalt
