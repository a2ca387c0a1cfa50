// The pools and the document heap free everything when a workbook has gone, which would hide a leak
// from any checker. So they count what they still held, for tests to read.
#pragma once

#include <cstddef>

namespace qalt {

inline size_t leaked_block_count = 0;

}  // namespace qalt
