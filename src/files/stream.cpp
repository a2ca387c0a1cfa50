/*
 * Builds record framing, patching in place and text decoding on the virtual Read, Write, Seek and
 * Size. Record bodies and text blocks share one scratch buffer, so a body lasts only until the
 * next record or text block is read. BeginTextReading must come before GetChar: it reads ahead to
 * settle the encoding, then goes back to where the text begins, and DecodeTextBlock refills the
 * text block by block.
 */
#include "files/stream.h"

#include <algorithm>
#include <array>

#include "files/byte_reader.h"
#include "model/foundation/grow_array.h"
#include "platform/characters.h"
#include "platform/code_page.h"

namespace qalt {
namespace {

// The most that a reader makes of a record in standard containers.
constexpr size_t kMemoryPerRecordByte = 32;
constexpr size_t kTextBlockSize = 65536;
constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// How much of a block of UTF-8 or ANSI text is sure to be whole characters.
size_t WholeCharacters(Bytes block) {
  // A byte below this is a character of its own in UTF-8 and in every ANSI code page.
  constexpr uint8_t kFirstTrailByte = 0x40;
  constexpr uint8_t kFirstUtf8LeadByte = 0xC0;
  constexpr size_t kLongestUtf8Character = 4;

  for (size_t end = block.size(); end > 0; --end) {
    if (block[end - 1] < kFirstTrailByte) return end;
  }
  // Reached only when no byte is below 0x40. A character cut short leaves at most three bytes, so
  // a block that ends in E3 81 gives up those two.
  for (size_t back = 1; back < kLongestUtf8Character; ++back) {
    if (block[block.size() - back] >= kFirstUtf8LeadByte) return block.size() - back;
  }
  return block.size();
}

}  // namespace

bool Stream::ReadExactly(std::span<uint8_t> buffer) {
  return Read(buffer) == buffer.size() || ErrorStatus::Set(Error::FileRead);
}

std::optional<Record> Stream::ReadRecord() {
  std::array<uint8_t, Record::kHeaderSize> bytes;
  if (!ReadExactly(bytes)) return std::nullopt;
  ByteReader header(bytes);
  // Taken in a statement of its own, because the order in which call arguments are evaluated is
  // not fixed.
  const uint16_t type = header.U16();
  return ReadRecordBody(type, header.U16());
}

std::optional<Record> Stream::ReadRecordBody(uint16_t type, size_t length) {
  // Checked before the buffer grows: a length of 65535 asks for 65539 * 32 = 2097248 bytes.
  if (!HasMemoryFor((Record::kHeaderSize + length) * kMemoryPerRecordByte)) return std::nullopt;
  if (scratch_.size() < length) scratch_.resize(length);
  const std::span body(scratch_.data(), length);
  if (!ReadExactly(body)) return std::nullopt;
  return Record{type, body};
}

void Stream::WriteRecord(uint16_t type, Bytes body) {
  // Refused before the header goes out, so that no part of the record is written.
  if (body.size() > UINT16_MAX) {
    ErrorStatus::Set(Error::FileWrite);
    return;
  }
  Write(BytesOf(std::array{type, static_cast<uint16_t>(body.size())}));
  Write(body);
}

void Stream::WriteByteIdRecord(uint8_t id, Bytes body) {
  Write(BytesOf(id));
  Write(body);
}

ZeroTail Stream::FindZeroTail() {
  constexpr size_t kBlockSize = 4096;
  const size_t back = position_;
  std::array<uint8_t, kBlockSize> block;
  size_t start = Size();
  while (start > 0) {
    const size_t size = std::min(start, kBlockSize);
    Seek(start - size);
    // Data that end before their size leave no tail that can be trusted.
    if (Read({block.data(), size}) < size) {
      start = Size();
      break;
    }
    // Searches backwards through the `size` bytes just read. If the last 5000 of 10000 bytes are
    // zero, start goes to 5904, then to 5000.
    const auto last = std::find_if(block.rend() - size, block.rend(), [](uint8_t b) { return b; });
    start -= last - (block.rend() - size);
    if (last != block.rend()) break;
  }
  Seek(back);
  return {start, Size()};
}

void Stream::PatchAt(size_t position, Bytes data) {
  const size_t end = position_;
  Seek(position);
  Write(data);
  Seek(end);
}

void Stream::WriteLine(std::u16string_view text) {
  WriteText(text);
  WriteText(u"\r\n");
}

void Stream::BeginTextReading() {
  text_.clear();
  text_index_ = 0;
  // Must be set before the first block is read, since UTF-16 blocks are not cut at whole
  // characters.
  encoding_ = Encoding::Utf8;
  Seek(0);
  std::string_view block = AsChars(ReadTextBlock());
  if (block.starts_with(kUtf16Mark)) {
    encoding_ = Encoding::Utf16;
    Seek(kUtf16Mark.size());
    return;
  }
  const size_t mark = block.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
  while (!block.empty() && platform::IsValidUtf8(block)) block = AsChars(ReadTextBlock());
  if (!block.empty()) encoding_ = Encoding::Ansi;
  // ANSI text starts at 0 even if its first bytes look like the UTF-8 mark.
  Seek(encoding_ == Encoding::Utf8 ? mark : 0);
}

Bytes Stream::ReadTextBlock() {
  scratch_.resize(kTextBlockSize);
  const size_t start = position_;
  Bytes block(scratch_.data(), Read(scratch_));
  if (block.size() == kTextBlockSize && encoding_ != Encoding::Utf16) {
    block = block.first(WholeCharacters(block));
    // The bytes cut off are read again with the next block.
    Seek(start + block.size());
  }
  return block;
}

bool Stream::DecodeTextBlock() {
  const Bytes block = ReadTextBlock();
  switch (encoding_) {
    // An odd byte at the end is dropped: 5 bytes give 2 units.
    case Encoding::Utf16: text_ = ByteReader(block).Utf16(block.size() / sizeof(char16_t)); break;
    case Encoding::Utf8: text_ = platform::FromUtf8(AsChars(block)); break;
    case Encoding::Ansi:
      text_ = platform::FromCodePage(AsChars(block), platform::AnsiCodePage());
      break;
  }
  text_index_ = 0;
  return !text_.empty();
}

}  // namespace qalt
