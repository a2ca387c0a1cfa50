// A stream that gathers small reads and writes into few large ones.
#pragma once

#include <memory>

#include "files/stream.h"

namespace qalt {

// It either reads or writes between two seeks.
class BufferedStream : public Stream {
 public:
  size_t Size() const final;
  void Seek(size_t position) final;
  void Write(Bytes data) final;
  size_t Read(std::span<uint8_t> buffer) override;
  void Flush() final;

 protected:
  BufferedStream() { AllocateBuffer(); }

  // What lies beneath the buffer.
  virtual size_t UnbufferedSize() const = 0;
  virtual bool SeekUnbuffered(size_t position) = 0;
  // The number of bytes delivered, which is 0 at the end. Nothing on failure.
  virtual std::optional<size_t> ReadUnbuffered(std::span<uint8_t> buffer) = 0;
  // Raises its own errors, and may change the bytes.
  virtual void WriteUnbuffered(std::span<uint8_t> bytes) = 0;

 private:
  void AllocateBuffer();
  bool Refill();

  uint8_t smallest_buffer_ = 0;  // Serves when there is no memory for a real one.
  std::unique_ptr<uint8_t[]> storage_;
  std::span<uint8_t> buffer_{&smallest_buffer_, 1};
  size_t unwritten_ = 0;  // At the start of the buffer.
  Bytes unread_;          // Within the buffer.
};

}  // namespace qalt
