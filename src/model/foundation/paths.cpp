/*
 * Joins and splits paths as plain text; only FileExists asks the platform. The splitting functions
 * rest on FindFileNamePart, so they agree on where a name starts. The views returned point into
 * the caller's path and live no longer than it.
 */
#include "model/foundation/paths.h"

#include <algorithm>

#include "platform/file.h"
#include "platform/host_path.h"

namespace qalt {

using platform::kPathSeparator;

std::u16string BuildPath(std::u16string_view folder, std::u16string_view name,
                         std::u16string_view extension) {
  std::u16string path(folder);
  // An empty folder gets no separator, so the result stays relative.
  if (!folder.empty() && folder.back() != kPathSeparator) path += kPathSeparator;
  path += name;
  if (!extension.empty() && extension.front() != u'.') path += u'.';
  path += extension;
  return path;
}

std::u16string GetParentFolder(std::u16string_view path) {
  // Without this, "A\B\" would be its own parent; now it gives "A\". A lone separator becomes
  // empty and ends up as the root.
  if (path.ends_with(kPathSeparator)) path.remove_suffix(1);
  const std::u16string_view folder = path.substr(0, FindFileNamePart(path));
  return std::u16string(folder.empty() ? platform::kRootFolder : folder);
}

size_t FindFileNamePart(std::u16string_view path) {
  // A host path may come in as it stands, with its own separator.
  const size_t separator = path.find_last_of(u"\\/");
  return separator == path.npos ? 0 : separator + 1;
}

bool IsWebAddress(std::u16string_view path) {
  const size_t scheme_end = path.find(u"://");
  // At least one letter must come before "://".
  return scheme_end != path.npos && scheme_end > 0 &&
         std::ranges::all_of(path.substr(0, scheme_end), [](char16_t c) {
           return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
         });
}

size_t FindBookNamePart(std::u16string_view path) {
  return IsWebAddress(path) ? 0 : FindFileNamePart(path);
}

std::u16string_view GetPathFileName(std::u16string_view path) {
  return path.substr(FindFileNamePart(path));
}

std::u16string_view GetPathExtension(std::u16string_view path) {
  // Searching the name alone keeps a dot in a folder from counting, as in "a.b\c".
  const std::u16string_view name = GetPathFileName(path);
  const size_t dot = name.rfind(u'.');
  return dot == name.npos ? std::u16string_view() : name.substr(dot);
}

bool FileExists(std::u16string_view path) { return platform::IsReadableFile(path); }

}  // namespace qalt
