/*
 * Keeps one buffer that holds either bytes waiting to be written or bytes read ahead, and moves
 * them in bulk through the derived class. position_ counts what the caller has read or written,
 * not how far the layer beneath has got. Seek empties the buffer of both kinds.
 */
#include "files/buffered_stream.h"

#include <algorithm>
#include <new>
#include <utility>

#include "model/foundation/error_status.h"

namespace qalt {

void BufferedStream::AllocateBuffer() {
  constexpr size_t kSizes[] = {65536, 16384};
  for (const size_t size : kSizes) {
    // If both sizes fail, buffer_ stays the single member byte, so Write still advances.
    storage_.reset(new (std::nothrow) uint8_t[size]);
    if (!storage_) continue;
    buffer_ = {storage_.get(), size};
    return;
  }
}

size_t BufferedStream::Size() const {
  // With 100 bytes beneath and 50 waiting from position 100, the size is 150.
  return std::max(UnbufferedSize(), unwritten_ > 0 ? position_ : 0);
}

void BufferedStream::Seek(size_t position) {
  // Waiting bytes belong at the old position, so they go out first.
  Flush();
  unread_ = {};
  if (!SeekUnbuffered(position)) ErrorStatus::Set(Error::FileRead);
  position_ = position;
}

void BufferedStream::Write(Bytes data) {
  position_ += data.size();
  while (!data.empty()) {
    if (unwritten_ == buffer_.size()) Flush();
    const size_t count = std::min(data.size(), buffer_.size() - unwritten_);
    std::copy_n(data.data(), count, buffer_.data() + unwritten_);
    unwritten_ += count;
    data = data.subspan(count);
  }
}

void BufferedStream::Flush() {
  // The count drops to zero before the write, so a failed write is not repeated.
  if (unwritten_ > 0) WriteUnbuffered(buffer_.first(std::exchange(unwritten_, 0)));
}

size_t BufferedStream::Read(std::span<uint8_t> buffer) {
  size_t done = 0;
  while (done < buffer.size() && (!unread_.empty() || Refill())) {
    const size_t count = std::min(buffer.size() - done, unread_.size());
    std::copy_n(unread_.data(), count, buffer.data() + done);
    unread_ = unread_.subspan(count);
    done += count;
  }
  position_ += done;
  return done;
}

bool BufferedStream::Refill() {
  const std::optional<size_t> count = ReadUnbuffered(buffer_);
  if (!count) return ErrorStatus::Set(Error::FileRead);
  unread_ = buffer_.first(*count);
  return !unread_.empty();
}

}  // namespace qalt
