#include "files/excel/xls/book_names.h"

#include <algorithm>

#include "model/foundation/paths.h"
#include "model/foundation/text.h"

namespace qalt {
namespace {

// The first character of a name.
constexpr char16_t kEncoded = 1;
constexpr char16_t kLastOwnBookMark = 4;

// Within an encoded name.
constexpr char16_t kVolume = 1;  // Before a drive's letter, or before kServer.
constexpr char16_t kRoot = 2;
constexpr char16_t kDown = 3;  // After a folder's name.
constexpr char16_t kUp = 4;
constexpr char16_t kAddress = 5;  // Before the length of a web address.
constexpr char16_t kServer = u'@';

std::u16string DecodePath(std::u16string_view encoded) {
  std::u16string path;
  for (size_t at = 0; at < encoded.size(); ++at) {
    switch (const char16_t c = encoded[at]) {
      case kVolume:
        if (++at == encoded.size()) break;
        path += encoded[at] == kServer ? u"\\\\" : std::u16string(1, encoded[at]) + u":\\";
        break;
      case kRoot:
      case kDown: path += u'\\'; break;
      case kUp: path += u"..\\"; break;
      case kAddress: ++at; break;
      default:
        // The remaining codes name Excel's own folders.
        if (c >= u' ') path += c;
    }
  }
  return path;
}

}  // namespace

BookPath DecodeXlsBookName(std::u16string_view encoded) {
  if (encoded.empty()) return {};
  if (encoded[0] > kLastOwnBookMark) return {.file_name = std::u16string(encoded)};
  if (encoded[0] != kEncoded) return {};
  const std::u16string path = DecodePath(encoded.substr(1));
  const size_t name_start = FindBookNamePart(path);
  return {path.substr(0, name_start), path.substr(name_start)};
}

std::u16string EncodeXlsBookName(std::u16string_view directory, std::u16string_view file_name) {
  std::u16string path(directory);
  if (!path.empty() && !path.ends_with(u'\\') && !path.ends_with(u'/')) path += u'\\';
  path += file_name;
  std::u16string encoded(1, kEncoded);
  // An address keeps its slashes, which the reader takes as they stand.
  if (IsWebAddress(path) && path.size() <= UINT16_MAX) {
    return encoded + kAddress + static_cast<char16_t>(path.size()) + path;
  }
  std::ranges::replace(path, u'/', u'\\');

  std::u16string_view rest = path;
  if (rest.starts_with(u"\\\\") && directory.size() > 1) {
    encoded += {kVolume, kServer};
  } else if (rest.starts_with(u'\\')) {
    encoded += kRoot;
  } else if (rest.size() > 1 && rest[1] == u':') {
    encoded += {kVolume, rest[0]};
    rest.remove_prefix(2);
  }
  while (const std::optional<std::u16string_view> part = TakeNextListItem(rest, u'\\')) {
    if (*part == u"..") {
      encoded += kUp;
    } else if (!part->empty()) {
      encoded += *part;
      if (!rest.empty()) encoded += kDown;
    }
  }
  return encoded;
}

}  // namespace qalt
