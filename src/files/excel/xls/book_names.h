// The form in which Excel records the path of another workbook.
#pragma once

#include <string>
#include <string_view>

namespace qalt {

struct BookPath {
  std::u16string directory;  // With its last separator, unless it is empty.
  std::u16string file_name;
};

// Both parts are empty for a name that stands for the workbook itself.
BookPath DecodeXlsBookName(std::u16string_view encoded);
std::u16string EncodeXlsBookName(std::u16string_view directory, std::u16string_view file_name);

}  // namespace qalt
