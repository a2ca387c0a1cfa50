// The browser in which the user walks the folders and chooses a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/file/file_request.h"

namespace qalt {

// Starts in the folder, or in the document folder when none is given. False when cancelled; else
// the chosen file's folder becomes the document folder.
bool ShowFileBrowser(FileRequest& request, std::u16string_view title,
                     std::u16string_view folder = {});

// The same for a list of filters as ParseFileFilters reads it. Nothing when cancelled.
std::optional<std::u16string> BrowseForFile(std::u16string_view title, std::u16string_view filters,
                                            std::u16string_view folder = {});

// Makes the folder of that file the one where the next browser starts.
void RememberFolderOf(std::u16string_view path);

}  // namespace qalt
