// Building and splitting paths, whose separator is a backslash.
#pragma once

#include <string>
#include <string_view>

namespace qalt {

// Joins the parts, adding the separator and the dot where they are missing.
std::u16string BuildPath(std::u16string_view folder, std::u16string_view name,
                         std::u16string_view extension = {});
// The path through its last separator, not counting one at its very end; the root if it has none.
std::u16string GetParentFolder(std::u16string_view path);
// Where the file name starts: after the last separator, or at 0.
size_t FindFileNamePart(std::u16string_view path);
// A scheme of letters, then "://".
bool IsWebAddress(std::u16string_view path);
// Where the file name of another workbook's path starts. A web address is one name as a whole, so
// that it reads back as it was written.
size_t FindBookNamePart(std::u16string_view path);
// The part after the last separator, as a view of the path.
std::u16string_view GetPathFileName(std::u16string_view path);
// The file name from its last dot on, as a view of the path; empty when the name has no dot.
std::u16string_view GetPathExtension(std::u16string_view path);
// Whether the path names a file that may be read.
bool FileExists(std::u16string_view path);

}  // namespace qalt
