// The mapping between the program's paths and the host's.
//
// A path is written with backslashes. "\" is the host's root, "\My Documents" is the user's
// documents folder, and each mounted removable volume that the user can write is a storage card
// below the root. Whatever
// takes a path in this layer also takes a host path, absolute or relative.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qalt::platform {

inline constexpr char16_t kPathSeparator = u'\\';
inline constexpr std::u16string_view kRootFolder = u"\\";
inline constexpr std::u16string_view kDocumentsFolder = u"\\My Documents";

// The host's absolute name for a path. Makes the documents folder if the path leads into it.
// Empty for a path that can name no file: an empty one, or one that holds a NUL.
std::string HostPath(std::u16string_view path);
// The full path of what the host calls by that absolute or relative name.
std::u16string PathFromHost(std::string_view host_path);
// The full path, with backslashes, for a path in any form.
std::u16string FullPath(std::u16string_view path);
// One of the host's file names as a part of a path. A backslash in it, and bytes that are not
// UTF-8, become private-use characters that HostPath turns back.
std::u16string NameFromHost(std::string_view host_name);

// The names of the storage cards. Each is a folder below the root.
std::vector<std::u16string> StorageCards();
// One of the files that come with the program: beside it in the folder that it was built in, and
// in the installation's data folder once it is installed.
std::u16string ProgramDataPath(std::u16string_view name);

// Where the user's things are, in the host's terms.
struct UserFolders {
  std::string documents;
  std::string settings;
  std::string data;  // What the desktop keeps for the user.
  std::vector<std::string> volumes;
  // For tests: a folder without symbolic links that no path leaves. It stands in for the root.
  std::string fence;
};

UserFolders CurrentUserFolders();
// Makes the host's folder where the program keeps the user's settings or data, with each folder
// above it that is missing, open to this user alone. Whether the folder is there now.
bool MakeUserFolder(const std::string& host_folder);
// For tests: uses these folders instead of the user's, or goes back to the user's.
void SetUserFolders(std::optional<UserFolders> folders);

}  // namespace qalt::platform
