// A buffered stream inside a compound file.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "files/stream.h"
#include "platform/compound_file.h"

namespace qalt {

// Either reads or writes. It borrows the stream that holds the whole compound file, and is of use
// only after Open or Create has succeeded.
class OleStream final : public Stream, private platform::ByteStore {
 public:
  explicit OleStream(Stream& file) : file_(file) {}

  // Opens the first of the named streams that the file has. Raises no error for lack of one.
  bool Open(std::initializer_list<std::string_view> names);
  bool Create(std::string_view name);
  // Ends writing, and completes the compound file.
  void Commit();

  size_t Size() const override;
  void Seek(size_t position) override;
  void Write(Bytes data) override;
  size_t Read(std::span<uint8_t> buffer) override;
  void Flush() override;

 private:
  uint64_t StoredSize() const override { return file_.Size(); }
  bool ReadAt(uint64_t position, std::span<uint8_t> buffer) override;
  void WriteAt(uint64_t position, Bytes bytes) override;
  bool Refill();

  Stream& file_;
  std::optional<platform::CompoundStream> stream_;
  std::vector<uint8_t> unwritten_;
  std::vector<uint8_t> read_ahead_;
  Bytes unread_;  // Within read_ahead_.
};

}  // namespace qalt
