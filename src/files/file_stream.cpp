#include "files/file_stream.h"

#include <algorithm>
#include <new>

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

FileStream::FileStream(platform::File& file) : file_(file) { AllocateBuffer(); }

void FileStream::AllocateBuffer() {
  constexpr size_t kSizes[] = {65536, 16384};
  for (const size_t size : kSizes) {
    storage_.reset(new (std::nothrow) uint8_t[size]);
    if (!storage_) continue;
    buffer_ = {storage_.get(), size};
    return;
  }
}

size_t FileStream::Size() const {
  return std::max<size_t>(file_.Size(), unwritten_ > 0 ? position_ : 0);
}

void FileStream::Seek(size_t position) {
  Flush();
  unread_ = {};
  if (!file_.Seek(position)) ErrorStatus::Set(Error::FileRead);
  position_ = position;
}

void FileStream::Write(Bytes data) {
  position_ += data.size();
  while (!data.empty()) {
    if (unwritten_ == buffer_.size()) Flush();
    const auto piece =
        buffer_.subspan(unwritten_, std::min(data.size(), buffer_.size() - unwritten_));
    std::copy_n(data.begin(), piece.size(), piece.begin());
    if (scrambled_) ScrambleBytes(piece);
    unwritten_ += piece.size();
    data = data.subspan(piece.size());
  }
}

void FileStream::Flush() {
  CheckFileError(file_.Write(buffer_.first(std::exchange(unwritten_, 0))), Error::FileWrite);
}

size_t FileStream::Read(std::span<uint8_t> buffer) {
  size_t done = 0;
  while (done < buffer.size()) {
    if (unread_.empty()) {
      const std::optional<size_t> count = file_.Read(buffer_);
      if (!count) ErrorStatus::Set(Error::FileRead);
      unread_ = buffer_.first(count.value_or(0));
      if (unread_.empty()) break;
    }
    const size_t count = std::min(buffer.size() - done, unread_.size());
    std::copy_n(unread_.data(), count, buffer.data() + done);
    unread_ = unread_.subspan(count);
    done += count;
  }
  if (scrambled_) UnscrambleBytes(buffer.first(done));
  position_ += done;
  return done;
}

void FileStream::SetScrambleKey(std::u16string_view password) {
  // Stored files depend on both.
  constexpr uint8_t kXorAddend = 0xA7;
  constexpr uint8_t kAddAddend = 0x3D;

  xor_key_ = static_cast<uint8_t>(password.size() + kXorAddend);
  add_key_ = kAddAddend;
  for (const char16_t unit : password.substr(0, 2)) add_key_ += static_cast<uint8_t>(unit);
  scrambled_ = true;
}

void FileStream::ScrambleBytes(std::span<uint8_t> bytes) const {
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>((byte ^ xor_key_) + add_key_);
}

void FileStream::UnscrambleBytes(std::span<uint8_t> bytes) const {
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>((byte - add_key_) ^ xor_key_);
}

}  // namespace qalt
