// Compound files: the container of named streams in which Excel keeps a workbook.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace qalt::platform {

// Where the bytes of a compound file are kept.
class ByteStore {
 public:
  virtual uint64_t StoredSize() const = 0;
  // False unless the whole buffer was filled.
  virtual bool ReadAt(uint64_t position, std::span<uint8_t> buffer) = 0;
  // The store itself keeps track of failures.
  virtual void WriteAt(uint64_t position, std::span<const uint8_t> bytes) = 0;

 protected:
  ~ByteStore() = default;
};

// One stream of a compound file, open for reading or for writing. It works straight on the store,
// which must outlive it, and prints nothing however damaged the file is.
class CompoundStream {
 public:
  // The first of the named streams that the file has, without regard to case. Nothing when it has
  // none of them, or is no sound compound file.
  static std::optional<CompoundStream> Open(ByteStore& store,
                                            std::initializer_list<std::string_view> names);
  // Makes the empty store a compound file with this one stream. Commit completes it.
  static std::optional<CompoundStream> Create(ByteStore& store, std::string_view name);

  CompoundStream(CompoundStream&& other) noexcept;
  CompoundStream& operator=(CompoundStream&& other) noexcept;
  ~CompoundStream();

  uint64_t Size() const;
  // The number of bytes read, which is short only at the end of the stream; nothing on failure.
  std::optional<size_t> Read(std::span<uint8_t> buffer);
  [[nodiscard]] bool Write(std::span<const uint8_t> bytes);
  // Moves to a position counted from the start of the stream.
  [[nodiscard]] bool Seek(uint64_t position);
  // Writes the file's directory.
  [[nodiscard]] bool Commit();

 private:
  struct State;
  explicit CompoundStream(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace qalt::platform
