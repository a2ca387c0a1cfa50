#include "files/office_packages.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/byte_reader.h"
#include "model/foundation/paths.h"
#include "model/foundation/text.h"
#include "platform/file.h"

namespace qalt {
namespace {

constexpr std::u16string_view kPackageExtensions[] = {u".xlsx", u".xlsm", u".xlsb", u".xltx",
                                                      u".xltm", u".ods",  u".ots",  u".fods"};

// The entries that mark a package: the part list of Office Open XML, the media type of
// OpenDocument.
constexpr std::string_view kMarkers[] = {"[Content_Types].xml", "mimetype"};

// The zip archive's records. Its end record is last but for a comment of at most 65,535 bytes, and
// points to the central directory, where every entry is named.
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr size_t kEndSize = 22;
constexpr size_t kLongestComment = 0xffff;
// Enough for the directories of workbooks; a longer one is not looked at.
constexpr uint32_t kLongestDirectory = 1 << 20;
// From the end record's signature to the directory's size and place; from an entry's signature to
// the lengths of its name, extra field and comment, and from those to the name.
constexpr size_t kEndFieldsBeforeDirectory = 12;
constexpr size_t kEntryFieldsBeforeLengths = 28;
constexpr size_t kEntryFieldsAfterLengths = 12;

std::vector<uint8_t> ReadAt(platform::File& file, uint64_t position, size_t count) {
  std::vector<uint8_t> bytes(count);
  const std::optional<size_t> read = file.Seek(position) ? file.Read(bytes) : std::nullopt;
  bytes.resize(read.value_or(0));
  return bytes;
}

// Where the directory is and how long: the last end record whose directory lies before it.
std::optional<std::pair<uint32_t, uint32_t>> FindDirectory(platform::File& file) {
  const uint64_t size = file.Size();
  if (size < kEndSize) return std::nullopt;
  const uint64_t tail_start = size - std::min<uint64_t>(size, kEndSize + kLongestComment);
  const std::vector<uint8_t> tail = ReadAt(file, tail_start, size - tail_start);
  for (size_t at = tail.size() < kEndSize ? 0 : tail.size() - kEndSize + 1; at-- > 0;) {
    ByteReader end(Bytes(tail).subspan(at));
    if (end.U32() != kEndSignature) continue;
    end.Skip(kEndFieldsBeforeDirectory - sizeof(uint32_t));
    const uint32_t length = end.U32();
    const uint32_t offset = end.U32();
    if (end.ok() && uint64_t{offset} + length <= tail_start + at) {
      return std::pair{offset, length};
    }
  }
  return std::nullopt;
}

bool HoldsMarker(platform::File& file) {
  const auto directory = FindDirectory(file);
  if (!directory || directory->second > kLongestDirectory) return false;
  const std::vector<uint8_t> bytes = ReadAt(file, directory->first, directory->second);
  ByteReader entries(bytes);
  while (entries.ok() && entries.U32() == kEntrySignature) {
    entries.Skip(kEntryFieldsBeforeLengths - sizeof(uint32_t));
    const uint16_t name_length = entries.U16();
    const uint16_t extra_length = entries.U16();
    const uint16_t comment_length = entries.U16();
    entries.Skip(kEntryFieldsAfterLengths);
    const std::string_view name = entries.Chars(name_length);
    if (entries.ok() && std::ranges::find(kMarkers, name) != std::end(kMarkers)) return true;
    entries.Skip(extra_length + comment_length);
  }
  return false;
}

}  // namespace

bool IsOfficePackage(std::u16string_view path) {
  const std::u16string_view extension = GetPathExtension(path);
  const auto named = [&](std::u16string_view known) { return EqualsNoCase(known, extension); };
  if (std::ranges::any_of(kPackageExtensions, named)) return true;
  platform::File file = platform::File::Open(path);
  return file && HoldsMarker(file);
}

}  // namespace qalt
