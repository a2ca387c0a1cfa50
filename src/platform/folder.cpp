/*
 * Searches a folder by wildcard, tests for folders and creates them. A search splits its path into
 * a folder and a name pattern, reads the folder, adds the names that exist only below the
 * program's root, and then filters and sorts them all together. Paths go through HostPath first,
 * and host errors end as missing entries or false.
 */
#include "platform/folder.h"

#include <QRegularExpression>
#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include "platform/characters.h"
#include "platform/host_path.h"

namespace qalt::platform {
namespace {

namespace fs = std::filesystem;

QRegularExpression NameFilter(std::u16string_view pattern) {
  // Escaping first keeps dots and brackets literal. The wildcards are then turned back on:
  // "a*.xls" becomes "a\*\.xls" and then "a.*\.xls".
  QString expression =
      QRegularExpression::escape(pattern == u"*.*" ? QStringView(u"*") : QStringView(pattern));
  expression.replace(QStringLiteral("\\*"), QStringLiteral(".*"))
      .replace(QStringLiteral("\\?"), QStringLiteral("."));
  return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                            QRegularExpression::CaseInsensitiveOption);
}

std::vector<FoundFile> ListFolder(const std::string& folder) {
  std::vector<FoundFile> entries;
  std::error_code error;
  // An error from opening or advancing makes the iterator equal to the end, so the loop stops
  // without throwing.
  for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename();
    struct stat status {};
    // stat follows symbolic links, so a link to a folder lists as a folder and a dangling link is
    // left out.
    if (name.starts_with('.') || stat(entry->path().c_str(), &status) != 0) continue;
    if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode)) continue;
    entries.push_back({.name = NameFromHost(name),
                       .is_folder = S_ISDIR(status.st_mode),
                       .last_write = LocalTimeOf(status.st_mtime)});
  }
  if (folder == HostPath(kRootFolder)) {
    entries.push_back({.name = std::u16string(kDocumentsFolder.substr(1)), .is_folder = true});
    for (const std::u16string& card : StorageCards()) {
      entries.push_back({.name = card, .is_folder = true, .is_storage_card = true});
    }
  }
  return entries;
}

}  // namespace

bool FileFinder::FindFirst(std::u16string_view pattern) {
  // Without a separator npos + 1 wraps to 0, and the current folder is searched. For "\Docs\*.xls"
  // this is 6, which gives "\Docs\" and "*.xls".
  const size_t name_start = pattern.find_last_of(u"\\/") + 1;
  const QRegularExpression filter = NameFilter(pattern.substr(name_start));
  found_ = ListFolder(HostPath(name_start == 0 ? u"." : pattern.substr(0, name_start)));
  std::erase_if(found_, [&](const FoundFile& file) {
    return !filter.match(QString::fromStdU16String(file.name)).hasMatch();
  });
  std::ranges::sort(found_, [](const FoundFile& a, const FoundFile& b) {
    return CompareNoCase(a.name, b.name) < 0;
  });
  return !found_.empty();
}

bool IsFolder(std::u16string_view path) {
  std::error_code ignored;
  return fs::is_directory(HostPath(path), ignored);
}

bool CreateFolder(std::u16string_view path) {
  std::error_code ignored;
  return fs::create_directory(HostPath(path), ignored);
}

}  // namespace qalt::platform
