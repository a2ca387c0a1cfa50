/*
 * Translates paths both ways between the program's form and the host's. Both directions consult
 * one alias list, built afresh on each call from the current user folders: HostPath swaps an alias
 * for its real folder, and PathFromHost swaps it back. Bytes that a name cannot hold directly
 * travel as private-use characters, which NameFromHost makes and HostText undoes. Folders set by
 * SetUserFolders replace the user's, and their fence then confines what HostPath returns.
 */
#include "platform/host_path.h"

#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <utility>

#include <mntent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/characters.h"

namespace qalt::platform {
namespace {

namespace fs = std::filesystem;

// A byte that a name cannot hold as itself stands at this offset in the private use area.
constexpr char16_t kEscapeBase = 0xF000;

// While this is empty, the user's real folders are in force and nothing is fenced.
std::optional<UserFolders> redirected;

bool NeedsEscape(unsigned char byte) { return byte == kPathSeparator || !IsAscii(byte); }

// Not the whole range counts: U+F05C stands for a backslash, but U+F041 is an ordinary character,
// since "A" needs no escape.
bool IsEscape(char16_t unit) {
  return unit >= kEscapeBase && unit <= kEscapeBase + UINT8_MAX && NeedsEscape(unit - kEscapeBase);
}

// Converts the text between escapes to UTF-8 and its backslashes to slashes, then appends each
// escaped byte raw. An escaped backslash therefore stays part of a name: "a\b", U+F05C, "c"
// becomes "a/b\c".
std::string HostText(std::u16string_view path) {
  std::string host;
  while (true) {
    const size_t plain = std::ranges::find_if(path, IsEscape) - path.begin();
    std::string part = ToUtf8(path.substr(0, plain));
    std::ranges::replace(part, '\\', '/');
    host += part;
    if (plain == path.size()) return host;
    host += static_cast<char>(path[plain] - kEscapeBase);
    path.remove_prefix(plain + 1);
  }
}

std::vector<std::string> RemovableVolumes() {
  std::vector<std::string> volumes;
  FILE* table = setmntent("/proc/self/mounts", "r");
  if (!table) return volumes;
  // The entry lives in a buffer that the next getmntent call overwrites, so the folder is copied
  // into the list at once.
  while (const mntent* entry = getmntent(table)) {
    const std::string_view folder = entry->mnt_dir;
    if (folder.starts_with("/media/") || folder.starts_with("/run/media/"))
      volumes.emplace_back(folder);
  }
  endmntent(table);
  return volumes;
}

std::string StandardFolder(QStandardPaths::StandardLocation location) {
  return QFile::encodeName(QStandardPaths::writableLocation(location)).toStdString();
}

// A folder that appears below the root but is somewhere else.
struct Alias {
  std::u16string name;
  std::string folder;
};

// The documents folder, and then the storage cards.
std::vector<Alias> Aliases() {
  // The documents folder must stay first: HostPath creates the front entry on demand, and
  // StorageCards drops it.
  const UserFolders folders = CurrentUserFolders();
  std::vector<Alias> aliases = {{std::u16string(kDocumentsFolder.substr(1)), folders.documents}};
  for (const std::string& volume : folders.volumes) {
    // Another user's volume, and one that is only read, take no saved workbook.
    if (access(volume.c_str(), W_OK | X_OK) != 0) continue;
    const fs::path label = fs::path(volume).filename();
    const std::u16string name = NameFromHost(label.native());
    // A card's label must not take over a name that already means something.
    std::error_code ignored;
    const auto same = [&](const Alias& other) { return EqualsNoCase(other.name, name); };
    // A volume labelled "usr" is left out when the host has "/usr", which it would otherwise hide.
    // Of two volumes whose labels differ only in case, the first one listed wins.
    if (fs::exists("/" / label, ignored) || std::ranges::any_of(aliases, same)) continue;
    aliases.push_back({name, volume});
  }
  return aliases;
}

// Leaves ".." to the host, which alone knows where it leads after a symbolic link.
fs::path Absolute(const fs::path& path) {
  std::error_code ignored;
  fs::path absolute;
  // Rebuilding part by part drops "." and the empty part that a trailing slash leaves, so
  // "/a/./b/" becomes "/a/b" and results can be compared as text.
  for (const fs::path& part : fs::absolute(path, ignored)) {
    if (part != "." && !part.empty()) absolute /= part;
  }
  return absolute;
}

fs::path Fenced(const fs::path& absolute) {
  if (!redirected || redirected->fence.empty() || absolute.empty()) return absolute;
  // Resolving ".." as text is right here because the fence holds no symbolic links.
  const fs::path path = absolute.lexically_normal();
  // The added slashes keep "/tmp/fence2" from passing as inside "/tmp/fence". A path outside is
  // moved below the fence, so "/a" becomes "/tmp/fence/a".
  const bool is_inside = (path.native() + '/').starts_with(redirected->fence + '/');
  return Absolute(is_inside ? path : redirected->fence / path.relative_path());
}

}  // namespace

std::string HostPath(std::u16string_view path) {
  if (path.empty() || path.find(u'\0') != path.npos) return {};
  if (path.front() == kPathSeparator) {
    // The end of the first name: 13 in "\My Documents\a.xls", which leaves "\a.xls" to append to
    // the alias's folder. A path that starts with a slash skips this step and is taken as the
    // host's own.
    const size_t end = std::min(path.find_first_of(u"\\/", 1), path.size());
    const std::vector<Alias> aliases = Aliases();
    for (const Alias& alias : aliases) {
      if (!EqualsNoCase(path.substr(1, end - 1), alias.name)) continue;
      std::error_code ignored;
      if (&alias == &aliases.front()) fs::create_directories(alias.folder, ignored);
      return Fenced(Absolute(alias.folder + HostText(path.substr(end))));
    }
  }
  return Fenced(Absolute(HostText(path)));
}

std::u16string PathFromHost(std::string_view host_path) {
  if (host_path.empty()) return {};
  std::string rest = Absolute(host_path);
  std::error_code error;
  // Everything up to the last ".." that has a name after it is resolved on the disk, since a
  // symbolic link may lead elsewhere. The names after it are kept as written, and if resolving
  // fails the whole path is.
  if (const size_t up = rest.rfind("/../"); up != rest.npos) {
    const size_t end = up + std::string_view("/..").size();
    const fs::path folder = fs::canonical(rest.substr(0, end), error);
    if (!error) rest = folder / rest.substr(end + 1);
  }

  std::u16string path;
  for (const Alias& alias : Aliases()) {
    if (!(rest + '/').starts_with(alias.folder + '/')) continue;
    path = kPathSeparator + alias.name;
    // What remains is empty or starts with a slash. The loop below adds its names one by one, so
    // each gets its own escapes.
    rest.erase(0, alias.folder.size());
    break;
  }
  for (const fs::path& part : fs::path(rest).relative_path()) {
    path += kPathSeparator + NameFromHost(part.native());
  }
  return path.empty() ? std::u16string(kRootFolder) : path;
}

// The round trip settles on one spelling: a relative path is completed, and "\my documents\a"
// becomes "\My Documents\a". It makes the documents folder as HostPath does.
std::u16string FullPath(std::u16string_view path) { return PathFromHost(HostPath(path)); }

std::u16string NameFromHost(std::string_view host_name) {
  std::u16string name = FromUtf8(host_name);
  // A name that already contains a character such as U+F05C would come back from HostText as a
  // different name. It is therefore spelled byte by byte, like one that is not UTF-8: the byte E9
  // becomes U+F0E9, while ASCII other than the backslash stays as it is.
  if (IsValidUtf8(host_name) && std::ranges::none_of(name, IsEscape)) {
    std::ranges::replace(name, kPathSeparator, static_cast<char16_t>(kEscapeBase + kPathSeparator));
    return name;
  }
  name.clear();
  for (const unsigned char byte : host_name) {
    name += static_cast<char16_t>(NeedsEscape(byte) ? kEscapeBase + byte : byte);
  }
  return name;
}

std::vector<std::u16string> StorageCards() {
  std::vector<std::u16string> names;
  for (Alias& alias : Aliases()) names.push_back(std::move(alias.name));
  names.erase(names.begin());
  return names;
}

std::u16string ProgramDataPath(std::u16string_view name) {
  std::error_code ignored;
  // The link names the running program's own file, so the result does not depend on the current
  // folder.
  const fs::path folder = fs::read_symlink("/proc/self/exe", ignored).parent_path();
  const fs::path beside = folder / ToUtf8(name);
  const fs::path installed = (folder / QALT_DATA_FOLDER / ToUtf8(name)).lexically_normal();
  return PathFromHost((fs::exists(beside, ignored) ? beside : installed).native());
}

UserFolders CurrentUserFolders() {
  // The real folders are looked up on each call, so a volume mounted meanwhile shows up in the
  // next path conversion.
  if (redirected) return *redirected;
  return {.documents = StandardFolder(QStandardPaths::DocumentsLocation),
          .settings = StandardFolder(QStandardPaths::GenericConfigLocation),
          .data = StandardFolder(QStandardPaths::GenericDataLocation),
          .volumes = RemovableVolumes()};
}

bool MakeUserFolder(const std::string& host_folder) {
  std::error_code error;
  fs::path folder;
  for (const fs::path& part : fs::path(host_folder)) {
    folder /= part;
    // Each missing level is made with mode 0700, while folders already there keep their
    // permissions. An empty path makes nothing and ends as false.
    if (!part.empty() && !fs::is_directory(folder, error) && mkdir(folder.c_str(), S_IRWXU) != 0) {
      return false;
    }
  }
  return fs::is_directory(folder, error);
}

void SetUserFolders(std::optional<UserFolders> folders) { redirected = std::move(folders); }

}  // namespace qalt::platform
