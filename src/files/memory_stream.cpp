/*
 * Reads and writes share one position over a block that grows in steps, while end_ marks where the
 * written bytes stop.
 */
#include "files/memory_stream.h"

#include <algorithm>
#include <climits>

namespace qalt {

MemoryStream::MemoryStream(Bytes contents) {
  MemoryStream::Write(contents);
  // Writing left the position at the end, where a read gives nothing.
  position_ = 0;
}

bool MemoryStream::Reserve(size_t request) {
  constexpr size_t kStep = 1024;
  if (request <= static_cast<size_t>(block_.size())) return true;
  if (request > INT_MAX - kStep) return ErrorStatus::Set(Error::OutOfMemory);
  // Rounds up to whole steps: 1025 bytes become 2048.
  return block_.SetSize(static_cast<int>((request + kStep - 1) / kStep * kStep));
}

void MemoryStream::Write(Bytes data) {
  if (data.empty() || !Reserve(position_ + data.size())) return;
  std::ranges::copy(data, block_.begin() + position_);
  position_ += data.size();
  end_ = std::max(end_, position_);
}

size_t MemoryStream::Read(std::span<uint8_t> buffer) {
  if (position_ >= end_) return 0;
  const size_t count = std::min(buffer.size(), end_ - position_);
  std::copy_n(block_.begin() + position_, count, buffer.begin());
  position_ += count;
  return count;
}

}  // namespace qalt
