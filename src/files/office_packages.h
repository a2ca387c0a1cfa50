// The zip-based workbooks of other office programs, which Qalt does not read.
#pragma once

#include <string_view>

namespace qalt {

// Whether the path names such a workbook: by its extension, or by the contents of the archive that
// it is, whatever its name. False for a file that cannot be read.
bool IsOfficePackage(std::u16string_view path);

}  // namespace qalt
