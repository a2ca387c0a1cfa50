// A list of texts: the custom lists, or the items of a validation rule.
#pragma once

#include <string>
#include <string_view>

#include "model/foundation/grow_array.h"

namespace qalt {

struct CellValue;

// Not on the document heap, so it may outlive a workbook.
class StringArray : public GrowArray<std::u16string> {
 public:
  void AddCopy(std::u16string_view text) { Add(std::u16string(text)); }
  void DeleteAllStrings() { Free(); }

  // Compares with case, ignoring the blanks around either text.
  bool ContainsText(std::u16string_view text) const;
  // Whether some item, read as typed input, is the value. Defined in engine/.
  bool ContainsValue(const CellValue& value) const;
};

}  // namespace qalt
