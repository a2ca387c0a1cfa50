// A buffered stream inside a compound file.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "files/buffered_stream.h"
#include "platform/compound_file.h"

namespace qalt {

// Either reads or writes. It borrows the stream that holds the whole compound file, and is of use
// only after Open or Create has succeeded.
class OleStream final : public BufferedStream, private platform::ByteStore {
 public:
  explicit OleStream(Stream& file) : file_(file) {}

  // Opens the first of the named streams that the file has. Raises no error for lack of one.
  bool Open(std::initializer_list<std::string_view> names);
  bool Create(std::string_view name);
  // Ends writing, and completes the compound file.
  void Commit();

 private:
  size_t UnbufferedSize() const override { return stream_->Size(); }
  bool SeekUnbuffered(size_t position) override { return stream_->Seek(position); }
  std::optional<size_t> ReadUnbuffered(std::span<uint8_t> buffer) override {
    return stream_->Read(buffer);
  }
  void WriteUnbuffered(std::span<uint8_t> bytes) override;

  // The compound file's own way to its bytes.
  uint64_t StoredSize() const override { return file_.Size(); }
  bool ReadAt(uint64_t position, std::span<uint8_t> buffer) override;
  void WriteAt(uint64_t position, Bytes bytes) override;

  Stream& file_;
  std::optional<platform::CompoundStream> stream_;
};

}  // namespace qalt
