// A stream over a block of memory, which is how cells reach the clipboard.
#pragma once

#include "files/stream.h"
#include "model/foundation/grow_array.h"

namespace qalt {

class MemoryStream : public Stream {
 public:
  MemoryStream() = default;
  // Reads a copy of the bytes.
  explicit MemoryStream(Bytes contents);

  // Everything written, valid until the next write.
  Bytes bytes() const { return Bytes(block_.begin(), end_); }
  // Makes room for that many bytes in all, or raises Error::OutOfMemory.
  bool Reserve(size_t request);

  size_t Size() const override { return end_; }
  void Seek(size_t position) override { position_ = position; }
  void Write(Bytes data) override;
  size_t Read(std::span<uint8_t> buffer) override;

 private:
  GrowArray<uint8_t> block_;
  size_t end_ = 0;
};

}  // namespace qalt
