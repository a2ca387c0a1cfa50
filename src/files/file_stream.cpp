/*
 * Connects the buffered stream to a platform file, and turns the file's failures into pending
 * errors. Once a key is set, bytes are scrambled as the buffer goes out to the file, and
 * unscrambled as they are copied from the buffer to the reader.
 */
#include "files/file_stream.h"

namespace qalt {

using platform::FileError;

bool CheckFileError(FileError error, Error otherwise) {
  switch (error) {
    case FileError::None: return true;
    case FileError::DiskFull: return ErrorStatus::Set(Error::DiskFull);
    case FileError::SharingViolation: return ErrorStatus::Set(Error::ShareViolation);
    default: return ErrorStatus::Set(otherwise);
  }
}

void FileStream::WriteUnbuffered(std::span<uint8_t> bytes) {
  if (scrambled_) ScrambleBytes(bytes);
  CheckFileError(file_.Write(bytes), Error::FileWrite);
}

// The buffer may have been filled before the key was known.
size_t FileStream::Read(std::span<uint8_t> buffer) {
  const size_t count = BufferedStream::Read(buffer);
  if (scrambled_) UnscrambleBytes(buffer.first(count));
  return count;
}

void FileStream::SetScrambleKey(std::u16string_view password) {
  // Stored files depend on both.
  constexpr uint8_t kXorAddend = 0xA7;
  constexpr uint8_t kAddAddend = 0x3D;

  Flush();  // What was written so far stays plain.
  xor_key_ = static_cast<uint8_t>(password.size() + kXorAddend);
  add_key_ = kAddAddend;
  // The sum wraps at 256: "ab" gives 0x3D + 0x61 + 0x62 = 0x100, thus 0.
  for (const char16_t unit : password.substr(0, 2)) add_key_ += static_cast<uint8_t>(unit);
  scrambled_ = true;
}

void FileStream::ScrambleBytes(std::span<uint8_t> bytes) const {
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>((byte ^ xor_key_) + add_key_);
}

void FileStream::UnscrambleBytes(std::span<uint8_t> bytes) const {
  // Undoes the two steps in reverse order. The casts wrap, so each byte comes back exactly.
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>((byte - add_key_) ^ xor_key_);
}

}  // namespace qalt
