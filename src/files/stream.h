// The byte streams through which every file format is read and written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/foundation/bytes.h"

namespace qalt {

// A record of the native format or of an Excel file.
struct Record {
  static constexpr size_t kHeaderSize = 2 * sizeof(uint16_t);

  uint16_t type = 0;
  Bytes body;  // Valid until the stream reads its next record.
};

// Where a stream holds nothing but zeros up to its end. A stream whose end was lost may go on with
// zeros to its old size.
struct ZeroTail {
  size_t start = 0;
  size_t size = 0;

  // Whether the data from `from` to `to` were cut where the rest was lost: they run into the zeros,
  // and more zeros follow them.
  bool Cuts(size_t from, size_t to) const { return from < start && to >= start && to < size; }
};

// Failures go to the error status, which callers look at after a whole piece of work.
class Stream {
 public:
  Stream() = default;
  virtual ~Stream() = default;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // Positions count bytes from the start.
  size_t position() const { return position_; }
  virtual size_t Size() const = 0;
  virtual void Seek(size_t position) = 0;
  virtual void Write(Bytes data) = 0;
  // Gives the number of bytes delivered. The end of the data is no error.
  virtual size_t Read(std::span<uint8_t> buffer) = 0;
  // A writer ends with this; the destructor writes nothing.
  virtual void Flush() {}
  // Keys the scramble of all further bytes. Only a file is ever scrambled.
  virtual void SetScrambleKey(std::u16string_view /*password*/) {}

  // Fills the whole buffer, or raises Error::FileRead.
  bool ReadExactly(std::span<uint8_t> buffer);
  // Reads {u16 type, u16 length, body}. Nothing, and Error::FileRead, when the data end before it;
  // or Error::OutOfMemory, when there is no room for what might be made of it.
  std::optional<Record> ReadRecord();
  // The same, for a record whose header was read already.
  std::optional<Record> ReadRecordBody(uint16_t type, size_t length);
  // A body too long for its length field is Error::FileWrite.
  void WriteRecord(uint16_t type, Bytes body = {});
  // Writes {u8 id, body}, for formats in which the id tells the length.
  void WriteByteIdRecord(uint8_t id, Bytes body = {});
  // Overwrites bytes written before, and comes back.
  void PatchAt(size_t position, Bytes data);
  // Reads each of the zeros at the end once, and comes back. It starts at the size when the last
  // byte is not zero.
  ZeroTail FindZeroTail();

  // Text is written as UTF-16.
  void WriteByteOrderMark() { WriteText(u"\uFEFF"); }
  void WriteText(std::u16string_view text) { Write(AsBytes(text)); }
  void WriteLine(std::u16string_view text = {});

  // Finds out how the whole stream is encoded: UTF-16 after its byte order mark, else UTF-8 if it
  // is valid as such, else the ANSI code page.
  void BeginTextReading();
  // The next unit of the text, and 0 at its end. A NUL in the text reads as 1.
  char16_t GetChar() {
    if (text_index_ == text_.size() && !DecodeTextBlock()) return 0;
    const char16_t unit = text_[text_index_++];
    return unit == 0 ? 1 : unit;
  }

 protected:
  size_t position_ = 0;

 private:
  enum class Encoding { Utf16, Utf8, Ansi };

  Bytes ReadTextBlock();
  bool DecodeTextBlock();

  std::vector<uint8_t> scratch_;  // A record's body, or a block of text.
  Encoding encoding_ = Encoding::Ansi;
  std::u16string text_;
  size_t text_index_ = 0;
};

}  // namespace qalt
