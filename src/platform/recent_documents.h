// The desktop's list of recently used documents.
#pragma once

#include <string_view>

namespace qalt::platform {

// Lists the file unless it is listed. Fails silently, and leaves alone a list that it cannot read.
void AddToRecentDocuments(std::u16string_view path);

}  // namespace qalt::platform
