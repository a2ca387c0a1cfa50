// A buffered stream over a file, with the scramble of a workbook that has a password.
#pragma once

#include <memory>

#include "files/stream.h"
#include "model/foundation/error_status.h"
#include "platform/file.h"

namespace qalt {

// Raises the error that tells the user of a full disk or of a locked file, and `otherwise` for any
// other failure. True, raising nothing, for FileError::None.
bool CheckFileError(platform::FileError error, Error otherwise);

// Borrows the file, which must stand at its start. It either reads or writes between two seeks.
class FileStream final : public Stream {
 public:
  explicit FileStream(platform::File& file);

  size_t Size() const override;
  void Seek(size_t position) override;
  void Write(Bytes data) override;
  size_t Read(std::span<uint8_t> buffer) override;
  void Flush() override;
  // The scramble keeps out a casual look. It is not encryption.
  void SetScrambleKey(std::u16string_view password) override;

 private:
  void AllocateBuffer();
  void ScrambleBytes(std::span<uint8_t> bytes) const;
  void UnscrambleBytes(std::span<uint8_t> bytes) const;

  platform::File& file_;
  uint8_t smallest_buffer_ = 0;  // Serves when there is no memory for a real one.
  std::unique_ptr<uint8_t[]> storage_;
  std::span<uint8_t> buffer_{&smallest_buffer_, 1};
  size_t unwritten_ = 0;  // At the start of the buffer.
  Bytes unread_;          // Within the buffer.

  bool scrambled_ = false;
  uint8_t xor_key_ = 0;
  uint8_t add_key_ = 0;
};

}  // namespace qalt
